// A bad line of a scenario stops the play: the device names the file, the
// line and what it expected there, ends with a non-zero status, and the
// settings file stays as the steps before the line left it.

#include "device_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace simtest;

// One bad scenario line with the text the device's error must start with after "device: FILE:LINE:
// ". The check matches only a prefix, so a message may go on past what is written here. That is
// why "clock time" can list only "show, open-alarm" while "clock fly" lists more.
struct Case {
    std::string line;
    std::string expected;  // the message after "FILE:LINE: "
};

// The bad line follows an opening and comes before a step that is never
// played. Answers what the device told.
std::string expectTheLineStopsThePlay(const Case& c, const std::string& opening, int badLine,
                                      const std::function<void(const SettingsFile&)>& expectSettings) {
    // Every failure below is tagged with the bad line, since callers loop over a table and a
    // failure would otherwise not say which case it came from.
    SCOPED_TRACE(c.line);
    TestFolder folder;
    std::filesystem::path file = folder.path() / "story.txt";
    // The temporary stream flushes and closes at the end of this statement, so the file is
    // complete before the device reads it. The trailing open-alarm step is valid: if the device
    // went past the bad line, it would write the alarm's entry and print its tap, which the checks
    // would catch.
    std::ofstream(file) << opening << c.line << "\n"
                        << "clock open-alarm 1\n";  // never played
    // Each call gets its own TestFolder, so the phone root starts empty for every case and no case
    // sees another's settings file.
    DeviceRun run = runDevice({"--scenario", file.string(), "--root", (folder.path() / "phone").string()});
    // The status must be exactly 1, not just any non-zero value.
    EXPECT_EQ(run.status, 1);
    // badLine counts from 1 and includes blank and comment lines. A six-line opening puts the bad
    // line at 7.
    std::string where = "device: " + file.string() + ":" + std::to_string(badLine) + ": ";
    EXPECT_TRUE(run.err.starts_with(where + c.expected)) << run.err;
    // Nothing printed before the stop may carry "Settings file:", so whatever writes that text
    // must not have run.
    EXPECT_EQ(run.out.find("Settings file:"), std::string::npos);
    // The caller decides what the settings file must hold once the play has stopped: absent, or as
    // the opening left it.
    expectSettings(readSettingsFile(folder.path() / "phone"));
    // The stdout is returned so callers can count which steps of the opening were played.
    return run.out;
}

// Only the shell runs by line 6; nothing has written the settings file.
void expectTheMisreadLineStopsThePlay(const Case& c) {
    const std::string opening =
        "# An opening that the bad line follows.\n"
        "device alarm 07:30 Wake up\n"
        "\n"
        "shell show-ringtone-volume\n"
        "  # indented comment\n"
        "device time-passes 1s\n";
    // The file must not exist at all, not merely be empty.
    std::string out =
        expectTheLineStopsThePlay(c, opening, 7, [](const SettingsFile& settings) { EXPECT_FALSE(settings.exists); });
    // The shell step printed exactly once: the opening ran once and nothing was replayed.
    EXPECT_EQ(countOf(out, "SpringBoard: The ringtone volume is 0.75."), 1u) << out;
    // No tap line shows that the open-alarm step after the bad line never ran.
    EXPECT_EQ(out.find("The user taps"), std::string::npos) << out;
}

// The Clock has stored the alarm's entry at volume 0.3 by line 8.
void expectTheRefusedStepStopsThePlay(const Case& c) {
    // Eight lines, so the bad line is 9. The Clock is left on its list with one alarm at 07:30,
    // which is why the refused steps below expect an editor, edit mode or a row from 1 to 1.
    const std::string opening =
        "# An opening that the bad line follows.\n"
        "device alarm 07:30 Wake up\n"
        "\n"
        "clock open-alarm 1\n"
        "clock close-ad\n"
        "clock volume 0.3\n"
        "  # indented comment\n"
        "clock done\n";
    // Exactly one entry must remain, still at 0.3, so the bad line changed nothing.
    std::string out = expectTheLineStopsThePlay(c, opening, 9, [](const SettingsFile& settings) {
        ASSERT_EQ(settings.volumes.size(), 1u);
        EXPECT_FLOAT_EQ(settings.volumes[0].second, 0.3f);
    });
    // A second tap line would mean the trailing open-alarm step had been played.
    EXPECT_EQ(countOf(out, "The user taps the alarm in row 1."), 1u) << out;
}

// Lines the device cannot read: each table is a test of its own, so that a
// test stays short (every case plays the opening in three processes).
TEST(ScenarioErrors, AnUnknownAppStepOrValueStopsThePlay) {
    // The first cases are lines that name no app, an unknown step or no step. They also cover a
    // ${...} name with no known value and one with no closing brace.
    const Case cases[] = {
        {"phone ring", "\"phone\" is no app of the phone; expected clock, settings, shell or device"},
        {"clock fly", "clock has no step \"fly\"; expected one of show, open-alarm, volume"},
        {"settings", "settings needs a step; expected one of show, open, tap, switch, back, mail"},
        {"clock volume ${loudness}", "unknown value \"${loudness}\"; expected one of ${answer}, ${vibrate-ring}"},
        {"clock volume ${volume", "\"${volume\" has no closing \"}\""},
        // What only the device tells an app is no step of a scenario.
        {"clock time 27000", "clock has no step \"time\"; expected one of show, open-alarm"},
        {"settings ads fail", "settings has no step \"ads\"; expected one of show, open"},
        {"shell set-ringtone-volume 0.5",
         "shell has no step \"set-ringtone-volume\"; expected one of "
         "show-ringtone-volume, alarm-fires"},
    };
    // The cases run one after another in this test, each with its own folder and device run.
    for (const Case& c : cases) expectTheMisreadLineStopsThePlay(c);
}

TEST(ScenarioErrors, AMissingOrExtraArgumentStopsThePlay) {
    // An argument that is missing or left over is refused before the step is tried.
    const Case cases[] = {
        {"clock volume", "clock volume: expected a volume from 0.0 to 1.0, got nothing"},
        {"clock done now", "clock done: expected nothing more, not \"now\""},
        {"settings switch Enabled", "settings switch: expected a row's text, then on or off, not \"Enabled\""},
    };
    for (const Case& c : cases) expectTheMisreadLineStopsThePlay(c);
}

TEST(ScenarioErrors, AMalformedArgumentStopsThePlay) {
    // Out of range values are refused here: volume 1.5 is above 1.0, and row 0 is below the first
    // row 1. Time needs two-digit hours, so 7:30 and 25:00 fail. A duration needs a unit and may
    // reach 48h = 172800s, so 172801s is one second too many, and 5 has no unit.
    const Case cases[] = {
        {"clock volume loud", "clock volume: expected a volume from 0.0 to 1.0, not \"loud\""},
        {"clock volume 1.5", "clock volume: expected a volume from 0.0 to 1.0, not \"1.5\""},
        {"clock vibrate-with-ringer maybe", "clock vibrate-with-ringer: expected on or off, not \"maybe\""},
        {"clock open-alarm 0", "clock open-alarm: expected a row number, from 1, not \"0\""},
        {"shell alarm-fires 7:30", "shell alarm-fires: expected a time of day such as 07:30, not \"7:30\""},
        {"shell ringer off", "shell ringer: expected on or muted, not \"off\""},
        {"device time-passes 5", "device time-passes: expected a duration such as 5s, 2m or 1h, up to 48h, not \"5\""},
        {"device time-passes 86400h",
         "device time-passes: expected a duration such as 5s, 2m or 1h, up to 48h, not "
         "\"86400h\""},
        {"device time-passes 172801s",
         "device time-passes: expected a duration such as 5s, 2m or 1h, up to 48h, not "
         "\"172801s\""},
        {"settings mail later", "settings mail: expected send or cancel, not \"later\""},
        {"clock scroll left", "clock scroll: expected down or up, not \"left\""},
        {"clock alarm-time 25:00", "clock alarm-time: expected a time of day such as 07:30, not \"25:00\""},
        {"device ads maybe", "device ads: expected fail or load, not \"maybe\""},
        {"device mail-account off", "device mail-account: expected none or set-up, not \"off\""},
        {"settings tweet later", "settings tweet: expected send or cancel, not \"later\""},
    };
    for (const Case& c : cases) expectTheMisreadLineStopsThePlay(c);
}

// Steps that the app's screen, or the device, does not offer now.
TEST(ScenarioErrors, AStepTheClocksScreenDoesNotOfferStopsThePlay) {
    // These lines parse, but the screen the opening left does not offer them. With one alarm in
    // the list, open-alarm 4 reports the range 1 to 1.
    const Case cases[] = {
        {"clock volume 0.5", "clock volume 0.5: the screen does not offer this step; expected an open alarm editor"},
        {"clock select 1", "clock select 1: the screen does not offer this step; expected the list in edit mode"},
        {"clock open-alarm 4",
         "clock open-alarm 4: the screen does not offer this step; expected a row from 1 to 1 of the list, not 4"},
        {"clock edit-all", "clock edit-all: the screen does not offer this step; expected the mass-edition toolbar"},
        {"clock toggle-all",
         "clock toggle-all: the screen does not offer this step; expected the list's toggle-all button"},
        {"clock alert OK", "clock alert OK: the screen does not offer this step; expected an alert on screen"},
        {"clock close-ad",
         "clock close-ad: the screen does not offer this step; expected an ad that covers the screen"},
        {"clock tap Snooze", "clock tap Snooze: the screen does not offer this step; expected an open alarm editor"},
        {"clock scroll down",
         "clock scroll down: the screen does not offer this step; expected rows below the last one shown"},
    };
    for (const Case& c : cases) expectTheRefusedStepStopsThePlay(c);
}

// An ad that covers the editor takes every step of the editor until the
// user closes it.
TEST(ScenarioErrors, AStepOnAnEditorThatAnAdCoversStopsThePlay) {
    // Two lines, so the bad line is 3. Opening the alarm brings up the full-screen ad over the
    // editor.
    const std::string opening =
        "device alarm 07:30 Wake up\n"
        "clock open-alarm 1\n";
    const Case cases[] = {
        {"clock volume 0.5",
         "clock volume 0.5: the screen does not offer this step; expected the alarm editor, which "
         "\"Advertisement\" covers (close-ad closes it)"},
        {"clock done",
         "clock done: the screen does not offer this step; expected the alarm editor, which "
         "\"Advertisement\" covers (close-ad closes it)"},
    };
    for (const Case& c : cases) {
        // Unlike the misread opening, this one leaves a settings file, because opening the alarm
        // already wrote its entry.
        std::string out = expectTheLineStopsThePlay(c, opening, 3, [](const SettingsFile& settings) {
            ASSERT_EQ(settings.volumes.size(), 1u);  // the default entry of the opened alarm
            EXPECT_FLOAT_EQ(settings.volumes[0].second, 1.0f);
        });
        // The ad's announcement is an indented stdout line. Both cases must still show it, so the
        // ad was up when the bad line came.
        EXPECT_NE(out.find("    A full-screen \"Advertisement\" covers the alarm editor."), std::string::npos) << out;
    }
}

TEST(ScenarioErrors, AStepTheShellDoesNotOfferStopsThePlay) {
    // No alarm rings after the opening, and the only alarm is set for 07:30, so both shell steps
    // are refused.
    const Case cases[] = {
        {"shell dismiss",
         "shell dismiss: the screen does not offer this step; expected an alarm that rings, to dismiss"},
        {"shell alarm-fires 08:00",
         "shell alarm-fires 08:00: the screen does not offer this step; expected an alarm of the Clock set for 08:00 "
         "that is on"},
    };
    for (const Case& c : cases) expectTheRefusedStepStopsThePlay(c);
}

TEST(ScenarioErrors, AStepTheSettingsAppOrTheDeviceDoNotOfferStopsThePlay) {
    // After "clock done" the Clock is still open, so adding an alarm through the device is
    // refused.
    const Case cases[] = {
        {"settings tap Nowhere",
         "settings tap Nowhere: the screen does not offer this step; expected a row \"Nowhere\""},
        {"settings back", "settings back: the screen does not offer this step; expected a page with a back button"},
        {"settings mail send", "settings mail send: the screen does not offer this step; expected the mail sheet"},
        {"settings tweet send", "settings tweet send: the screen does not offer this step; expected the tweet sheet"},
        {"settings compose",
         "settings compose: the screen does not offer this step; expected a compose button on the page's navigation bar"},
        {"device alarm 08:00 Late",
         "device alarm 08:00 Late: the device cannot do this now; expected the Clock app closed"},
    };
    for (const Case& c : cases) expectTheRefusedStepStopsThePlay(c);
}

// Before any step has written it, a bad line leaves no settings file.
TEST(ScenarioErrors, ABadFirstLineLeavesTheFreshPhone) {
    TestFolder folder;
    std::filesystem::path file = folder.path() / "story.txt";
    std::ofstream(file) << "\n# nothing yet\nsettings swtich Enabled off\n";
    DeviceRun run = runDevice({"--scenario", file.string(), "--root", (folder.path() / "phone").string()});
    EXPECT_EQ(run.status, 1);
    // Only the start of the message is checked, up to the unknown step name as it stands.
    EXPECT_TRUE(run.err.starts_with("device: " + file.string() + ":3: settings has no step \"swtich\"")) << run.err;
    // No step ran before the bad line, so the phone root holds no settings file.
    EXPECT_FALSE(readSettingsFile(folder.path() / "phone").exists);
}

}  // namespace
