// What the phone has before our package comes: its own frameworks, laid out
// from the build (BackBoardServices and the rest live under "/System"), and
// the jailbreak's packages that ours depends on, in its package database.
#pragma once

#include <filesystem>

namespace sim {

void layOutPhoneSystem(const std::filesystem::path& staged);

}  // namespace sim
