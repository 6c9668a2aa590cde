// What the phone has before our package comes, beside its own frameworks
// and apps (which the build installs at their phone paths): the folders
// every phone has, and the jailbreak's packages that ours depends on, in its
// package database.
#pragma once

namespace sim {

// Lays them out in the device root.
void layOutPhoneSystem();

}  // namespace sim
