// Morrowbell 2's settings file as the user leaves it in the Settings app:
// the master switch and the alarm's stored record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim {

inline constexpr const char* morrowbellSettingsPath = "/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist";

struct StoredAlarm {
    std::string alarmId;
    double volume = 0;
    bool vibrateRing = false;
    bool vibrateSilent = false;
};

// Replaces the file: {"enabled": Boolean, "Alarms": [the alarm's entry]}.
// Throws when it cannot be written.
void writeMorrowbellSettings(bool enabled, const StoredAlarm& alarm);

// What the file holds now, in lines for the user: the master switch and
// the alarm's entry.
std::vector<std::string> describeMorrowbellSettings(std::string_view alarmId);

}  // namespace sim
