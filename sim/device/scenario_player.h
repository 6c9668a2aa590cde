// Plays a scenario's steps in order on the phone: the device's own steps
// here, the apps' steps in their processes. A bad line stops the play
// before it does anything.
#pragma once

#include "device/phone_apps.h"

#include <map>
#include <string>
#include <vector>

namespace sim {

// Plays `lines` (readScenarioLines); `shownName` names their file in error
// messages. Throws ScenarioError at the first bad line: its syntax, or a
// step that the app's screen (or the device) does not offer then; throws
// Interrupted when a signal came before a step.
void playScenario(const std::vector<std::string>& lines, const std::string& shownName,
                  const std::map<std::string, std::string>& values, PhoneApps& phone);

}  // namespace sim
