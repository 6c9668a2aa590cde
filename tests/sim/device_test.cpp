// The device end to end: each case runs the device executable, which plays
// a scenario through the system shell, the Clock app and the Settings app,
// each a process of its own, and reads what it tells and what it leaves in
// the phone's settings file.

#include "device_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace simtest;

const std::string wakeUp = "5E0C2B7A-41D3-4F8E-9B62-1A7D3C9E0F45";
const std::string goesOff = "[07:30:00] SpringBoard: The alarm \"Wake up\" set for 07:30 goes off: its alert comes up.";
const std::string labelledBulletin =
    "[07:30:00] SpringBoard: The Clock's bulletin comes up: unlock label \"Morrowbell "
    "2\", lock screen slider \"Morrowbell 2\", label override \"Morrowbell 2\".";

// The default road: the user sets the alarm up in the Clock's editor, it
// rings in the shell at that volume, and the ringtone volume comes back.
TEST(Device, PlaysTheAlarmsRoadThroughTheClockAndTheShell) {
    TestFolder folder;
    DeviceRun run = runDevice({"--volume", "0.3", "--root", (folder.path() / "phone").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(
        appearInOrder(linesOf(run.out),
                      {"Scenario: sim/scenarios/alarm-road.txt",
                       "[07:29:00] SpringBoard: SpringBoard starts; injected: Morrowbell2Lite.",
                       "[07:29:00] SpringBoard: The ringtone volume is 0.75.",
                       "[07:29:00] Clock: Clock starts; injected: Morrowbell2Lite.",
                       "    An ad banner shows at the bottom of the screen.",
                       "[07:29:00] Clock: The user taps the alarm in row 1.",
                       "      [slider at 1.00]",
                       "[07:29:00] Clock: The user moves the volume slider to 0.30.",
                       "      [slider at 0.30]",
                       "      Vibrate with Ringer On [on]",
                       "      Vibrate when Muted [on]",
                       "[07:29:00] Clock: The user taps Done in the editor.",
                       "      1. 07:30 Wake up [on]",
                       goesOff,
                       labelledBulletin,
                       "[07:30:00] SpringBoard: The alarm sound starts at volume 0.30.",
                       "[07:30:00] SpringBoard: The phone vibrates (the ringer is on).",
                       "[07:30:00] SpringBoard: The volume indicator stays hidden.",
                       "[07:30:05] SpringBoard: The user dismisses the alarm.",
                       "[07:30:05] SpringBoard: The alarm sound stops.",
                       "[07:30:05] SpringBoard: The alarm's alert goes away.",
                       "[07:30:06] SpringBoard: The ringtone volume is set to 0.75.",
                       "[07:30:07] SpringBoard: The ringtone volume is 0.75, as before the alarm.",
                       "Settings file: /var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist",
                       "  alarm " + wakeUp +
                           " (07:30 Wake up): volume 0.30, vibrate with the ringer on: yes, vibrate when muted: yes"}))
        << run.out;
    EXPECT_EQ(run.out.find("indicator appears"), std::string::npos);
    SettingsFile settings = readSettingsFile(folder.path() / "phone");
    ASSERT_EQ(settings.volumes.size(), 1u);
    EXPECT_EQ(settings.volumes[0].first, wakeUp);
    EXPECT_FLOAT_EQ(settings.volumes[0].second, 0.3f);
}

struct OptionsCase {
    std::vector<std::string> arguments;
    std::vector<std::string> lines;   // in this order
    std::vector<std::string> absent;  // parts of no line
};

void expectTheRoadFollows(const OptionsCase& c) {
    std::string arguments;
    for (const std::string& argument : c.arguments) arguments += argument + " ";
    SCOPED_TRACE(arguments);
    DeviceRun run = runDevice(c.arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(appearInOrder(linesOf(run.out), c.lines)) << run.out;
    for (const std::string& part : c.absent) EXPECT_EQ(run.out.find(part), std::string::npos) << part;
}

// Today's options set the phone up and fill in the default road's steps.
TEST(Device, TheDefaultRoadFollowsTheMasterSwitchAndTheAnswer) {
    const OptionsCase cases[] = {
        // Off, the shell rings at its own volume, with its own labels and
        // vibration settings, and nothing puts the ringtone volume back.
        {{"--enabled", "no", "--ringtone-volume", "0.6", "--vibrate-ring", "no"},
         {"[07:29:00] SpringBoard: The ringtone volume is 0.60.",
          "[07:30:00] SpringBoard: The Clock's bulletin comes up: unlock label \"view\", lock screen slider \"slide to view\".",
          "[07:30:00] SpringBoard: The alarm sound starts at volume 0.60.",
          "[07:30:00] SpringBoard: The phone vibrates (the ringer is on).",
          "[07:30:07] SpringBoard: The ringtone volume is 0.60, as before the alarm.", "  enabled: no"},
         {"Morrowbell 2\"", "volume is set to"}},
        // A snoozed alarm stops and puts the ringtone volume back.
        {{"--answer", "snooze", "--ringtone-volume", "0.5"},
         {"[07:30:05] SpringBoard: The user snoozes the alarm; it rings again in 9 minutes.",
          "[07:30:05] SpringBoard: The alarm sound stops.",
          "[07:30:06] SpringBoard: The ringtone volume is set to 0.50.",
          "[07:30:07] SpringBoard: The ringtone volume is 0.50, as before the alarm."},
         {"dismisses"}},
    };
    for (const OptionsCase& c : cases) expectTheRoadFollows(c);
}

// The ringer switch picks which of the two choices set in the editor applies.
TEST(Device, TheDefaultRoadFollowsTheRingerAndTheVibrationChoices) {
    const OptionsCase cases[] = {
        {{"--ringer", "muted", "--vibrate-ring", "yes", "--vibrate-silent", "no"},
         {"[07:29:00] Clock: The user turns \"Vibrate when Muted\" off.",
          "[07:30:00] SpringBoard: The phone does not vibrate (the ringer is muted)."},
         {}},
        {{"--ringer", "muted", "--vibrate-ring", "no", "--vibrate-silent", "yes"},
         {"[07:30:00] SpringBoard: The phone vibrates (the ringer is muted)."},
         {}},
        {{"--ringer", "on", "--vibrate-ring", "no", "--vibrate-silent", "yes"},
         {"[07:30:00] SpringBoard: The phone does not vibrate (the ringer is on)."},
         {}},
    };
    for (const OptionsCase& c : cases) expectTheRoadFollows(c);
}

// Three alarms selected and edited in one go all take the volume; the
// editor shows the rows that mass editing leaves alone greyed out and its
// time picker locked. Two of the alarms removed after the confirmation
// leave the list and the file, the progress window showing in between.
TEST(Device, PlaysMassEditing) {
    TestFolder folder;
    DeviceRun run = runDevice({"--scenario", "mass-editing", "--root", (folder.path() / "phone").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = linesOf(run.out);
    EXPECT_TRUE(appearInOrder(
        lines, {"[07:29:00] Clock: The user taps the alarm in row 3.", "      3. 07:30 Wake up (selected)",
                "[07:29:00] Clock: The user taps the toolbar's edit button.", "    The alarm editor shows:",
                "      Time 06:30 (locked, on faint red)", "      Repeat: Never (greyed out, on faint red)",
                "      Label: Gym (greyed out, on faint red)", "      Sound: Classic",
                "[07:29:00] Device:   alarm " + wakeUp +
                    " (06:30 Gym): volume 0.25, vibrate with "
                    "the ringer on: yes, vibrate when muted: no",
                "    An alert: \"Remove the selected alarms?\" [Keep] [Remove]",
                "[07:29:00] Clock: The user taps \"Remove\" in the alert.",
                "    A small window in the middle of the screen shows a spinning wheel.",
                "[07:29:01] Clock: The screen changes.",
                "    The alarm list, in edit mode, shows 1 alarm:", "      1. 07:00 Breakfast", "System log: empty"}))
        << run.out;
    EXPECT_EQ(countOf(run.out, "spinning wheel"), 1u) << "the window goes with the removal\n" << run.out;
    EXPECT_EQ(countOf(run.out, "(greyed out, on faint red)"), 2u * 3) << "three screens of the mass editor\n"
                                                                      << run.out;
    EXPECT_EQ(countOf(run.out, "volume 0.25, vibrate with the ringer on: yes, vibrate when muted: no"), 3u + 1 + 1)
        << run.out;  // three after the edit, one left after the removal, and that one at the end
    SettingsFile settings = readSettingsFile(folder.path() / "phone");
    ASSERT_EQ(settings.volumes.size(), 1u);
    EXPECT_EQ(settings.volumes[0].first, "5E0C2B7A-41D3-4F8E-9B62-000000000001");
    EXPECT_FLOAT_EQ(settings.volumes[0].second, 0.25f);
}

// The roads of mass editing on which no tap may lose an alarm: a tap on a
// row of the mass editor, Cancel then Remove, "+" during a selection.
TEST(Device, PlaysTheMassEditingRoads) {
    TestFolder folder;
    DeviceRun run = runDevice({"--scenario", "mass-editing-roads", "--root", (folder.path() / "phone").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string gym = "alarm " + wakeUp +
                            " (06:30 Gym): volume 0.40, vibrate with the ringer on: yes, vibrate "
                            "when muted: yes";
    EXPECT_TRUE(appearInOrder(
        linesOf(run.out),
        {"[07:29:00] Clock: The user taps the row \"Vibrate when Muted\".",
         "    The alarm editor shows:",
         "[07:29:00] Clock: The user taps Done in the editor.",
         "    The alarm list, in edit mode, shows 3 alarms:",
         "[07:29:00] Device:   " + gym,
         "[07:29:00] Device:   alarm 5E0C2B7A-41D3-4F8E-9B62-000000000002 (07:30 Wake up): volume 0.40, vibrate with the "
         "ringer on: yes, vibrate when muted: yes",
         "[07:29:00] Clock: The user taps Cancel in the editor.",
         "      2. 07:00 Breakfast (selected)",
         "[07:29:00] Clock: The user taps \"Remove\" in the alert.",
         "[07:29:01] Clock: The screen changes.",
         "    The alarm list, in edit mode, shows 2 alarms:",
         "      1. 06:30 Gym",
         "      2. 07:30 Wake up",
         "[07:29:01] Clock: The user taps +.",
         "      Vibrate when Muted [on]",
         "[07:29:01] Clock: The user turns the time picker to 08:15.",
         "      Time 08:15",
         "[07:29:01] Clock: The user taps Done in the editor.",
         "      1. 06:30 Gym (selected)",
         "      3. 08:15 Alarm",
         "[07:29:01] Device:   " + gym}))
        << run.out;
    EXPECT_EQ(run.out.find("Breakfast): volume"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(08:15 Alarm): volume 0.70, vibrate with the ringer on: yes, vibrate when muted: no"),
              std::string::npos)
        << run.out;
    SettingsFile settings = readSettingsFile(folder.path() / "phone");
    EXPECT_EQ(settings.volumes.size(), 3u);
}

// An alarm switched off in the Clock never rings in the shell: not when its
// time comes, and not when a snooze from before would bring it back.
TEST(Device, TheShellNeverRingsAnAlarmSwitchedOffInTheClock) {
    struct Case {
        std::string steps;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {"clock switch 1 off\nshell alarm-fires 07:30\n", 1,
         "shell alarm-fires 07:30: the screen does not offer this step; expected an alarm of the Clock set for 07:30 "
         "that is on"},
        {"shell alarm-fires 07:30\ndevice time-passes 5s\nshell snooze\n"
         "clock switch 1 off\ndevice time-passes 10m\n",
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        TestFolder folder;
        std::filesystem::path file = folder.path() / "story.txt";
        std::ofstream(file) << "device alarm 07:30 Wake up\n" << c.steps;
        DeviceRun run = runDevice({"--scenario", file.string()});
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(countOf(run.out, "goes off"), c.status == 0 ? 1u : 0u) << run.out;
        EXPECT_EQ(run.out.find("[07:39:05] SpringBoard"), std::string::npos) << run.out;
    }
}

// Rows below the screen's edge take no tap until the user scrolls to them.
TEST(Device, ScrollsTheListToARowOffScreen) {
    TestFolder folder;
    std::string alarms;
    for (int hour = 5; hour < 22; ++hour) {
        std::string time = (hour < 10 ? "0" : "") + std::to_string(hour) + ":00";
        alarms += "device alarm " + time + " Alarm " + std::to_string(hour) + "\n";
    }
    const std::string refused =
        "clock open-alarm 17: the screen does not offer this step; expected row 17 on screen "
        "(it is off screen; scroll to it)";
    for (bool scroll : {false, true}) {
        std::filesystem::path file = folder.path() / "story.txt";
        std::ofstream(file) << alarms << (scroll ? "clock scroll down\n" : "")
                            << "clock open-alarm 17\nclock close-ad\nclock alarm-time 23:15\nclock done\n";
        DeviceRun run = runDevice({"--scenario", file.string()});
        SCOPED_TRACE(scroll);
        EXPECT_EQ(run.status, scroll ? 0 : 1);
        EXPECT_EQ(run.err.find(refused) != std::string::npos, !scroll) << run.err;
        std::vector<std::string> lines = linesOf(run.out);
        EXPECT_TRUE(appearInOrder(lines, {"    The alarm list shows 17 alarms:", "      17. (off screen)"})) << run.out;
        if (scroll) {
            EXPECT_TRUE(appearInOrder(
                lines,
                {"[07:29:00] Clock: The user scrolls down.", "      1. (off screen)", "      17. 21:00 Alarm 21 [on]",
                 "[07:29:00] Clock: The user taps Done in the editor.", "      17. 23:15 Alarm 21 [on]"}))
                << run.out;
        }
    }
}

// What the app showed right after the last of `steps`, found in that
// order: the indented lines that follow it, up to the next stamped line.
std::vector<std::string> shownAfter(const std::vector<std::string>& lines, const std::vector<std::string>& steps) {
    auto at = lines.begin();
    for (const std::string& step : steps) {
        at = std::find(at, lines.end(), step);
        if (at == lines.end()) return {};
        ++at;
    }
    std::vector<std::string> shown;
    for (; at != lines.end() && at->starts_with("    "); ++at) shown.push_back(*at);
    return shown;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// "+" opens an editor that starts from the defaults, whatever the alarm
// edited before had, and Done stores the new alarm's entry; "Delete Alarm"
// takes an alarm and its entry away.
TEST(Device, PlaysANewAlarmAndADeletedOne) {
    TestFolder folder;
    DeviceRun run = runDevice({"--scenario", "add-and-delete", "--root", (folder.path() / "phone").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = linesOf(run.out);
    const std::string wakeUpEntry = "alarm " + wakeUp +
                                    " (07:30 Wake up): volume 0.20, vibrate with the ringer on: yes, "
                                    "vibrate when muted: no";
    EXPECT_TRUE(appearInOrder(
        lines, {"[07:29:00] Clock: The user taps +.", "[07:29:00] Clock: The user closes \"Advertisement\".",
                "      [slider at 1.00]", "      Vibrate with Ringer On [on]", "      Vibrate when Muted [on]",
                "[07:29:00] Clock: The user taps Done in the editor.",
                "    The alarm list shows 2 alarms:", "      2. 06:15 Alarm [on]",
                "[07:29:00] Device:   " + wakeUpEntry, "[07:29:00] Clock: The user taps the row \"Delete Alarm\".",
                "    The alarm list shows 1 alarm:", "      1. 06:15 Alarm [on]"}))
        << run.out;
    const std::string closesAd = "[07:29:00] Clock: The user closes \"Advertisement\".";
    std::vector<std::string> firstEditor = shownAfter(lines, {closesAd});
    std::vector<std::string> newEditor = shownAfter(lines, {"[07:29:00] Clock: The user taps +.", closesAd});
    EXPECT_TRUE(contains(firstEditor, "      Delete Alarm")) << run.out;
    ASSERT_FALSE(newEditor.empty()) << run.out;
    EXPECT_FALSE(contains(newEditor, "      Delete Alarm")) << "a new alarm has nothing to delete\n" << run.out;
    EXPECT_NE(run.out.find("(06:15 Alarm): volume 0.60, vibrate with the ringer on: yes, vibrate when muted: yes"),
              std::string::npos);
    SettingsFile settings = readSettingsFile(folder.path() / "phone");
    ASSERT_EQ(settings.volumes.size(), 1u) << "only the new alarm's entry is left";
    EXPECT_NE(settings.volumes[0].first, wakeUp);
    EXPECT_FLOAT_EQ(settings.volumes[0].second, 0.6f);
}

// Without a network for ads, the Clock shows no banner and no ad over the
// editor, and logs each failed banner; both come back at their next try
// once ads load, and so does the Settings page's banner, a minute later.
TEST(Device, PlaysAdsThatFailAndComeBack) {
    DeviceRun run = runDevice({"--scenario", "ads-come-back"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = linesOf(run.out);
    const std::string banner = "    An ad banner shows at the bottom of the screen.";
    const std::string pageBanner = "      An ad banner shows at the bottom of the screen.";
    EXPECT_TRUE(appearInOrder(
        lines, {"[07:29:00] Device: From now on every ad load fails, as without a network.",
                "[07:29:00] Clock: Clock starts; injected: Morrowbell2Lite.",
                "[07:29:05] Device: From now on ads load.", "[07:29:10] Clock: The screen changes.", banner,
                "[07:29:10] Clock: The user taps the alarm in row 1.", "    The alarm editor shows:",
                "[07:29:15] Clock: The screen changes.", "    A full-screen \"Advertisement\" covers the alarm editor.",
                "[07:29:15] Clock: The user closes \"Advertisement\".",
                "[07:29:15] Settings: The user taps \"Morrowbell 2 Lite\" in the list of settings.",
                "[07:30:15] Settings: The screen changes.", pageBanner}))
        << run.out;
    EXPECT_FALSE(contains(shownAfter(lines, {"[07:29:00] Clock: Clock starts; injected: Morrowbell2Lite."}), banner));
    EXPECT_FALSE(contains(shownAfter(lines, {"[07:29:10] Clock: The user taps the alarm in row 1."}),
                          "    A full-screen \"Advertisement\" covers the alarm editor."));
    EXPECT_FALSE(contains(
        shownAfter(lines, {"[07:29:15] Settings: The user taps \"Morrowbell 2 Lite\" in the list of settings."}),
        pageBanner));
    // The banner's two failures, at the start and five seconds later; the
    // editor's and the Settings page's are not logged.
    EXPECT_EQ(countOf(run.out,
                      "MobileTimer: \e[1;35m[Morrowbell2] Failed to receive ad with error: No network "
                      "connection.\e[0m"),
              2u)
        << run.out;
}

// Every page of the bundle with its title, header, compose button and
// banner; the tweet; Contact Support without and with a mail account, the
// mail cancelled and sent; the two links.
TEST(Device, PlaysTheSettingsPages) {
    DeviceRun run = runDevice({"--scenario", "settings-pages"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = linesOf(run.out);
    const std::string mainPage = "    The page with the title image Morrowbell2.png shows:";
    const std::string mailSheet = "    The mail sheet: to support@quillfen.net, subject \"Morrowbell 2 Lite\"";
    EXPECT_TRUE(appearInOrder(
        lines, {"[07:29:00] Settings: The user taps \"Morrowbell 2 Lite\" in the list of settings.",
                mainPage,
                "      Navigation bar: Back | Compose",
                "      Enabled [on]",
                "      More Features",
                "      An ad banner shows at the bottom of the screen.",
                "[07:29:00] Settings: The user taps the compose button.",
                "    The tweet sheet: \"Morrowbell 2 Lite, the best way customize alarms, thanks @quillfenlabs\"",
                "[07:29:00] Settings: The user taps Send on the tweet sheet.",
                mainPage,
                "[07:29:00] Settings: The user taps \"Configuration\".",
                "    The page \"Configuration\" shows:",
                "      Navigation bar: Back | Compose",
                "      Mass Edition [on]",
                "      Toggle All Alarms [off]",
                "[07:29:00] Settings: The user taps the back button.",
                mainPage,
                "[07:29:00] Settings: The user taps \"Credits\".",
                "    The page \"Credits\" shows:",
                "      Quillfen Labs",
                "      == Thanks",
                "      Our beta testers",
                "[07:29:00] Device: From now on the phone has no mail account.",
                "[07:29:00] Settings: The user taps \"Contact Support\".",
                mainPage,
                "[07:29:00] Device: From now on the phone has a mail account.",
                "[07:29:00] Settings: The user taps \"Contact Support\".",
                mailSheet,
                "[07:29:00] Settings: The user taps Cancel on the mail sheet.",
                mainPage,
                "[07:29:00] Settings: The user taps \"Contact Support\".",
                mailSheet,
                "[07:29:00] Settings: The user taps Send on the mail sheet.",
                mainPage,
                "[07:29:00] Settings: The phone opens https://quillfen.net.",
                "[07:29:00] Settings: The phone opens cydia://package/net.quillfen.morrowbell2."}))
        << run.out;
    EXPECT_EQ(countOf(run.out, mailSheet), 2u) << "no mail without an account\n" << run.out;

    // Every page's header: the product, its maker and one of its lines.
    const std::string header = "      Header: \"Morrowbell 2 Lite\", \"by Quillfen Labs\", \"";
    const std::vector<std::string> randomLines = {"Thank you for your support", "Enjoy!",
                                                  "Hollowmere is the Best!",    "Don't Drink and Text.",
                                                  "Follow me on Twitter.",      "Everybody love cookies!",
                                                  "Half of 2 Plus 2 Equals 3",  "Have a nice day!",
                                                  "Developed with passion :D"};
    size_t headers = 0;
    for (const std::string& line : lines) {
        if (!line.starts_with(header)) continue;
        ++headers;
        std::string random = line.substr(header.size(), line.size() - header.size() - 1);
        EXPECT_TRUE(contains(randomLines, random)) << line;
    }
    EXPECT_EQ(headers, countOf(run.out, "    The page ") - 1) << "every page but the list of settings\n" << run.out;
}

// The switch flipped in Settings reaches the shell and the Clock app; the
// Clock app ends, and opened again shows the toggle-all button, which turns
// every alarm off and then on.
TEST(Device, PlaysTheSettingsRoad) {
    TestFolder folder;
    DeviceRun run = runDevice({"--scenario", "settings-road", "--root", (folder.path() / "phone").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = linesOf(run.out);
    EXPECT_TRUE(appearInOrder(
        lines, {"[07:29:00] Clock: Clock starts; injected: Morrowbell2Lite.",
                "    Navigation bar: Edit | +",
                "[07:29:00] Settings: Settings starts; nothing is injected.",
                "    The page with the title image Morrowbell2.png shows:",
                "[07:29:00] Settings: The user taps \"Configuration\".",
                "    The page \"Configuration\" shows:",
                "[07:29:00] Settings: The user turns \"Toggle All Alarms\" on.",
                "      Toggle All Alarms [on]",
                "[07:29:00] Device: SpringBoard asks the system to end Clock (reason 5, \"Killed to Refresh UI.\").",
                "[07:29:00] Device: Clock asks the system to end Clock (reason 5, \"Killed to Refresh UI.\").",
                "[07:29:00] Device: The system ends Clock.",
                "[07:29:00] Clock: Clock starts; injected: Morrowbell2Lite.",
                "    Navigation bar: Edit | + | Toggle",
                "[07:29:00] Clock: The user taps the toggle-all button.",
                "      1. 06:30 Gym [off]",
                "      2. 07:30 Wake up [off]",
                "[07:29:00] Clock: The user taps the toggle-all button.",
                "      1. 06:30 Gym [on]",
                "      2. 07:30 Wake up [on]",
                "  togglealarms: yes"}))
        << run.out;
    EXPECT_EQ(countOf(run.out, "Clock starts;"), 2u);
    SettingsFile settings = readSettingsFile(folder.path() / "phone");
    EXPECT_EQ(settings.flag("togglealarms"), std::optional<bool>(true));
}

// With the master switch off in Settings, the alarm rings the shell's own
// way: the volume and the vibration set in the Clock play no part.
TEST(Device, PlaysTheMasterSwitchOff) {
    TestFolder folder;
    DeviceRun run = runDevice({"--scenario", "master-switch-off", "--root", (folder.path() / "phone").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(appearInOrder(
        linesOf(run.out),
        {"[07:29:00] Clock: The user moves the volume slider to 0.2.",
         "[07:29:00] Settings: The user turns \"Enabled\" off.", "[07:29:00] Device: The system ends Clock.",
         "[07:29:00] SpringBoard: The user flips the ringer switch: muted.", goesOff,
         "[07:30:00] SpringBoard: The Clock's bulletin comes up: unlock label \"view\", lock screen slider \"slide to view\".",
         "[07:30:00] SpringBoard: The alarm sound starts at volume 0.75.",
         "[07:30:00] SpringBoard: The phone vibrates (the ringer is muted).",
         "[07:30:05] SpringBoard: The user snoozes the alarm; it rings again in 9 minutes.",
         "[07:30:07] SpringBoard: The ringtone volume is 0.75, as before the alarm.", "  enabled: no"}))
        << run.out;
    EXPECT_EQ(run.out.find("volume is set to"), std::string::npos);
    SettingsFile settings = readSettingsFile(folder.path() / "phone");
    EXPECT_EQ(settings.flag("enabled"), std::optional<bool>(false));
    ASSERT_EQ(settings.volumes.size(), 1u);
    EXPECT_FLOAT_EQ(settings.volumes[0].second, 0.2f);
}

// The alarm rings at the next time the clock shows its minute: the next
// day once that minute has gone by today, however long the device let pass.
TEST(Device, AnAlarmRingsAfterMidnight) {
    struct Case {
        std::string steps;
        std::vector<std::string> lines;
    } cases[] = {
        {"device alarm 00:10 Late\ndevice time-passes 16h\nshell alarm-fires 00:10\n",
         {"[07:29:00] Device: 16 hours pass.", "[23:29:00] Device: Time passes until 00:10.",
          "[00:10:00] SpringBoard: The alarm \"Late\" set for 00:10 goes off: its alert comes up."}},
        {"device alarm 07:30 Wake up\ndevice time-passes 48h\nshell alarm-fires 07:30\n",
         {"[07:29:00] Device: 48 hours pass.", "[07:29:00] Device: Time passes until 07:30.", goesOff}},
        {"device alarm 07:30 Wake up\ndevice time-passes 90000s\nshell alarm-fires 07:30\n",
         {"[07:29:00] Device: 25 hours pass.", "[08:29:00] Device: Time passes until 07:30.", goesOff}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        TestFolder folder;
        std::filesystem::path file = folder.path() / "story.txt";
        std::ofstream(file) << c.steps;
        DeviceRun run = runDevice({"--scenario", file.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(appearInOrder(linesOf(run.out), c.lines)) << run.out;
    }
}

// An option that fills in a value the scenario never uses is no silent
// no-op: the device says so, and plays.
TEST(Device, SaysWhichOptionsTheScenarioHasNoUseFor) {
    DeviceRun run =
        runDevice({"--scenario", "mass-editing", "--volume", "0.3", "--answer", "snooze", "--ringer", "muted"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "device: --answer plays no part in sim/scenarios/mass-editing.txt, which has no ${answer}\n"
              "device: --volume plays no part in sim/scenarios/mass-editing.txt, which has no ${volume}\n");
    EXPECT_NE(run.out.find("Settings file:"), std::string::npos);
}

TEST(Device, RefusesABadCommandLineWithItsUsage) {
    const std::vector<std::string> cases[] = {
        {"--volume", "1.5"}, {"--volume", "loud"}, {"--volume"}, {"--ringer", "off"}, {"--enabled=maybe"},
        {"--keep-root=yes"}, {"--unknown"},        {"stray"},    {"--scenario", ""},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        DeviceRun run = runDevice(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("device: ")) << run.err;
        EXPECT_NE(run.err.find("usage: device"), std::string::npos);
    }
    DeviceRun help = runDevice({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: device")) << help.out;
}

TEST(Device, SaysWhenTheScenarioCannotBeRead) {
    DeviceRun run = runDevice({"--scenario", "no-such-story"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot read the scenario"), std::string::npos) << run.err;
}

TEST(Device, KeepsTheRootOnlyWhenAskedOrNamed) {
    namespace fs = std::filesystem;
    TestFolder folder;
    std::string named = (folder.path() / "phone").string();  // made by the device
    struct Case {
        std::vector<std::string> arguments;
        bool stays;
    } cases[] = {{{}, false}, {{"--keep-root"}, true}, {{"--root", named}, true}};
    for (const Case& c : cases) {
        DeviceRun run = runDevice(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        fs::path root = rootOf(run.out);
        ASSERT_FALSE(root.empty()) << run.out;
        EXPECT_EQ(fs::exists(root), c.stays) << root;
        if (!c.stays) continue;
        EXPECT_TRUE(fs::exists(root / "Library/MobileSubstrate/DynamicLibraries/Morrowbell2Lite.dylib"));
        EXPECT_TRUE(fs::exists(root / "var/mobile/Library/Preferences/com.apple.mobiletimer.plist"));
        EXPECT_NE(run.out.find("The device root stays at " + root.string()), std::string::npos);
        fs::remove_all(root);
    }
}

}  // namespace
