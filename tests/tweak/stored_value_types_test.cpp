// Values of another type than the file format's, as a user's edit by hand
// or another tool may leave them: strings are read as the platform reads
// them, and the player takes whatever comes out as the audio system does.
#include "shell_fixture.h"

#include <Foundation/NSData.h>

#include <cmath>

namespace testing_support {
namespace {

using StoredValueTypes = ShellTest;

objc::Strong<objc_object> entryWithVolume(id volume) {
    return NSDictionaryWithEntries({{"alarmId"_ns, "A1"_ns},
                                    {"volume"_ns, volume},
                                    {"vibrateRing"_ns, NSNumberWithBool(true).get()},
                                    {"vibrateSilent"_ns, NSNumberWithBool(true).get()}});
}

TEST_F(StoredValueTypes, AlarmVolumesPlayAsTheirNumericReading) {
    const float shellsOwn = 0.75f;  // the volume the shell gives an alarm sound
    struct Case {
        const char* what;
        objc::Strong<objc_object> volume;
        float played;
    } cases[] = {
        {"a real", NSNumberWithDouble(0.4), 0.4f},
        {"a string", "0.7"_ns, 0.7f},
        {"a string with space and sign", NSStringFromStd("  +0.25xyz"), 0.25f},
        {"an integer string", "1"_ns, 1.0f},
        {"a string above the scale", "1.5"_ns, 1.0f},
        {"a negative string", "-3"_ns, 0.0f},
        {"a word", "loud"_ns, 0.0f},
        {"data", NSDataFromBytes("0.7"), 0.0f},
        {"a real that is no number", NSNumberWithDouble(std::nan("")), shellsOwn},
    };
    for (const Case& c : cases) {
        writeSettingsFile(
            NSDictionaryWithEntries({{"Alarms"_ns, NSArrayWithObjects({entryWithVolume(c.volume).get()}).get()}}));
        ring("A1");
        EXPECT_FLOAT_EQ(shell.playerVolume(), c.played) << c.what;
        shell.dismissAlarm();
        dispatch::runFor(1);
    }
}

TEST_F(StoredValueTypes, TheMasterSwitchReadsStringsAsThePlatformDoes) {
    struct Case {
        const char* what;
        objc::Strong<objc_object> enabled;
        bool on;
    } cases[] = {
        {"NO", "NO"_ns, false},
        {"YES", "YES"_ns, true},
        {"0", "0"_ns, false},
        {"1", "1"_ns, true},
        {"true with space", NSStringFromStd(" true"), true},
        {"a word", "off"_ns, false},
        {"a Boolean off", NSNumberWithBool(false), false},
        {"data counts as missing", NSDataFromBytes("NO"), true},
    };
    for (const Case& c : cases) {
        writeSettingsFile(NSDictionaryWithEntries(
            {{"enabled"_ns, c.enabled.get()}, {"Alarms"_ns, NSArrayWithObjects({entry("A1", 0.3).get()}).get()}}));
        ring("A1");
        EXPECT_FLOAT_EQ(shell.playerVolume(), c.on ? 0.3f : 0.75f) << c.what;
        shell.dismissAlarm();
        dispatch::runFor(1);
    }
}

}  // namespace
}  // namespace testing_support
