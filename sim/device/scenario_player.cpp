/*
 * Runs scenario steps against PhoneApps. playScenario parses each line just before playing it,
 * checks for an interrupt, then hands the step to Player. Player runs device steps through a table
 * of its own member functions and sends app steps, as text, to the app's process. A refusal from
 * either side becomes a ScenarioError naming the line, the step and what was needed.
 */
#include "device/scenario_player.h"

#include "device/clock_alarm.h"
#include "device/duration_text.h"
#include "device/interruption.h"
#include "device/morrowbell_settings.h"

#include <steps/arguments.h>
#include <steps/perform.h>

#include <cmath>
#include <optional>

namespace sim {

namespace {

// Seconds in a day, used to find the start of the current day on the device clock.
constexpr double secondsPerDay = 24 * 3600;

// Plays the device's own steps here (one function each, as the table of
// steps names them), and the apps' steps in their processes.
class Player {
public:
    Player(const std::string& file, PhoneApps& phone) : file_(file), phone_(phone) {}

    void play(const ScenarioStep& played) {
        try {
            if (played.to == Addressee::Device) {
                using Performer = Player;
                // The table is static and built once; steps::perform runs from it the function for
                // the played step.
                static constexpr steps::StepFunction<Player> functions[] = {MB_DEVICE_STEPS(MB_STEP_FUNCTION)};
                steps::perform(*this, functions, played.step);
            } else {
                playInApp(played.to, played.step);
            }
        } catch (const steps::StepRefused& refused) {
            // The message says whether the device or the app's screen refused, and ends with what
            // the refusal says is needed.
            throw ScenarioError(file_, played.line,
                                std::string(steps::addresseeName(played.to)) + " " + played.step.text + ": " +
                                    (played.to == Addressee::Device ? "the device cannot do this now"
                                                                    : "the screen does not offer this step") +
                                    "; expected " + refused.needs);
        }
    }

private:
    void timePasses(const steps::Step& step) {
        // Example: "5s" tells "5 seconds pass." and "1m" tells "1 minute passes."; the device
        // clock then moves on by that much.
        double seconds = steps::durationSeconds(step.argument(0));
        std::string duration = durationText(seconds);
        phone_.say(duration + (duration.starts_with("1 ") ? " passes." : " pass."));
        phone_.pass(seconds);
    }

    void alarm(const steps::Step& step) {
        // Refused while the Clock app runs, since the message says it reads its alarms only as it
        // starts.
        if (phone_.running(Addressee::Clock))
            throw steps::StepRefused{"the Clock app closed (it reads its alarms as it starts)"};
        double time = steps::secondsOfDay(step.argument(0));
        // Example: 07:30 is 27000 seconds, giving hour 7 and minute 450 % 60 = 30.
        ClockAlarm alarm =
            addClockAlarm(static_cast<long>(time / 3600), static_cast<long>(time / 60) % 60, step.argument(1));
        phone_.say("The Clock holds the alarm \"" + alarm.title + "\" at " + step.argument(0) + ", on (" +
                   alarm.identifier + ").");
    }

    void showSettings(const steps::Step&) {
        phone_.say(std::string("The settings file ") + morrowbellSettingsPath + " holds:");
        for (const std::string& line : describeMorrowbellSettings()) phone_.say("  " + line);
    }

    void ads(const steps::Step& step) {
        phone_.say(steps::adsFail(step.argument(0)) ? "From now on every ad load fails, as without a network."
                                                    : "From now on ads load.");
        // Set after telling it, so running apps and those started later follow the condition.
        phone_.setCondition(step);
    }

    void mailAccount(const steps::Step& step) {
        phone_.say(steps::hasNoMailAccount(step.argument(0)) ? "From now on the phone has no mail account."
                                                             : "From now on the phone has a mail account.");
        phone_.setCondition(step);
    }

    void playInApp(Addressee app, const steps::Step& step) {
        // Before the shell's alarm-fires step is sent, the device clock is moved on to the named
        // minute.
        if (app == Addressee::Shell && step.definition == steps::find(Addressee::Shell, "alarm-fires")) {
            // The next time the clock shows that minute: now while it does,
            // tomorrow once it has gone by today.
            double now = phone_.now();
            // Example: at 08:00 (28800) on the first day, an alarm at 07:30 is 27000; 27000 + 60
            // <= 28800, so it moves to 113400, tomorrow. At 07:30:30 the minute still shows and no
            // time passes.
            double at = std::floor(now / secondsPerDay) * secondsPerDay + steps::secondsOfDay(step.argument(0));
            if (at + 60 <= now) at += secondsPerDay;
            if (at > now) {
                phone_.say("Time passes until " + step.argument(0) + ".");
                phone_.pass(at - now);
            }
        }
        // The app answers a refusal as text, with nothing done; it becomes StepRefused for play to
        // report.
        if (std::optional<std::string> refused = phone_.play(app, step.text)) throw steps::StepRefused{*refused};
    }

    std::string file_;
    PhoneApps& phone_;
};

}  // namespace

void playScenario(const std::vector<std::string>& lines, const std::string& shownName,
                  const std::map<std::string, std::string>& values, PhoneApps& phone) {
    Player player(shownName, phone);
    // Line numbers count from 1 and include comment and blank lines, so they match the file.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (std::optional<ScenarioStep> step = parseStep(shownName, static_cast<int>(i + 1), lines[i], values)) {
            // The interrupt check comes only before a real step, not before comments or blank
            // lines.
            stopIfInterrupted();
            player.play(*step);
        }
    }
}

}  // namespace sim
