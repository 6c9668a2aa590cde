// Tells what a user of the phone sees the shell do, as it happens, stamped
// with the device's time of day and the app's name ("[07:30:05]
// SpringBoard: The alarm sound stops."). It looks at
// the shell at every turn of the main run loop and tells what changed since
// it last looked; what the device itself does it tells with say().
#pragma once

#include "app/volume_watcher.h"

#include <SpringBoard/Shell.h>
#include <objc/handles.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace SpringBoard::app {

class Narrator {
public:
    // `dayStart`: the device's time of day (seconds) as the shell starts.
    Narrator(const SpringBoard::Shell& shell, std::ostream& out, double dayStart);
    ~Narrator();
    Narrator(const Narrator&) = delete;
    Narrator& operator=(const Narrator&) = delete;

    void say(std::string_view line);
    // Runs the shell's clock on to the device's time of day (seconds).
    void runClockTo(double secondsOfDay);
    void look();
    // The ringtone volume now, and how it compares with its first telling.
    void tellRingtoneVolume();

private:
    struct Screen {
        size_t alertItems = 0;
        size_t bulletins = 0;
        int soundsStarted = 0;
        bool soundPlaying = false;
        int indicatorsBuilt = 0;
    };
    Screen read() const;
    void tellNewAlerts(size_t from);
    void tellBulletins(size_t from);
    void tellSoundStart();
    void tellVolumeChanges(bool soundStarted, bool indicatorBuilt);

    const SpringBoard::Shell& shell_;
    std::ostream& out_;
    Screen last_;
    std::vector<VolumeChange> volumeChanges_;  // since the last look
    std::optional<float> firstRingtoneVolume_;
    double dayStart_;  // the time of day when the shell's clock read 0
    objc::Strong<objc_object> watcher_;
    uint64_t inputSource_;
};

}  // namespace SpringBoard::app
