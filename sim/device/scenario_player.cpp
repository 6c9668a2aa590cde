#include "device/scenario_player.h"

#include "device/clock_alarm.h"
#include "device/interruption.h"
#include "device/morrowbell_settings.h"
#include "device/time_of_day.h"

#include <cmath>
#include <optional>

namespace sim {

namespace {

constexpr double secondsPerDay = 24 * 3600;

class Player {
public:
    Player(const std::string& file, PhoneApps& phone) : file_(file), phone_(phone) {}

    void play(const Step& step) {
        std::optional<std::string> refused = step.to == Addressee::Device ? playOnDevice(step) : playInApp(step);
        if (refused)
            throw ScenarioError(file_, step.line,
                                addresseeName(step.to) + " " + step.text + ": " +
                                    (step.to == Addressee::Device ? "the device cannot do this now"
                                                                  : "the screen does not offer this step") +
                                    "; expected " + *refused);
    }

private:
    std::optional<std::string> playOnDevice(const Step& step) {
        if (step.command == "time-passes") {
            double seconds = *parseDuration(step.arguments[0]);
            phone_.say(durationText(seconds) + (seconds == 1 ? " passes." : " pass."));
            phone_.pass(seconds);
        } else if (step.command == "alarm") {
            if (phone_.running(Addressee::Clock))
                return std::string("the Clock app closed (it reads its alarms as it starts)");
            double time = *parseTimeOfDay(step.arguments[0]);
            ClockAlarm alarm = addClockAlarm(static_cast<long>(time / 3600), static_cast<long>(time / 60) % 60,
                                             step.arguments[1]);
            phone_.say("The Clock holds the alarm \"" + alarm.title + "\" at " + step.arguments[0] + ", on (" +
                       alarm.identifier + ").");
        } else if (step.command == "show-settings") {
            phone_.say(std::string("The settings file ") + morrowbellSettingsPath + " holds:");
            std::vector<std::string> lines = describeMorrowbellSettings();
            for (const std::string& line : lines) phone_.say("  " + line);
        }
        return std::nullopt;
    }

    std::optional<std::string> playInApp(const Step& step) {
        if (step.to == Addressee::Shell && step.command == "alarm-fires") {
            // The next time the clock shows that minute: now while it does,
            // tomorrow once it has gone by today.
            double now = phone_.now();
            double at = std::floor(now / secondsPerDay) * secondsPerDay + *parseTimeOfDay(step.arguments[0]);
            if (at + 60 <= now) at += secondsPerDay;
            if (at > now) {
                phone_.say("Time passes until " + step.arguments[0] + ".");
                phone_.pass(at - now);
            }
        }
        return phone_.play(step.to, step.text);
    }

    std::string file_;
    PhoneApps& phone_;
};

}  // namespace

void playScenario(const std::vector<std::string>& lines, const std::string& shownName,
                  const std::map<std::string, std::string>& values, PhoneApps& phone) {
    Player player(shownName, phone);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (std::optional<Step> step = parseStep(shownName, static_cast<int>(i + 1), lines[i], values)) {
            stopIfInterrupted();
            player.play(*step);
        }
    }
}

}  // namespace sim
