/*
 * Checks the alarm record class through the Objective-C runtime: the values initWithDefaultValues
 * gives, the dictionary that data produces and initWithData: reads back, and how initWithData:
 * treats missing or mistyped values. Each test builds records by message sends on the class looked
 * up by name and compares plain values, so the record's key order and number types are part of
 * what is tested.
 */
#include "store_fixture.h"

#include <Foundation/NSData.h>

namespace testing_support {
namespace {

using AlarmRecord = StoreTest;

// Builds a record with alloc then initWithData:; adopt takes the reference that alloc/init hands
// back, so the returned Strong owns the record.
objc::Strong<objc_object> recordFrom(id dictionary) {
    return objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "initWithData:"_sel, dictionary));
}

TEST_F(AlarmRecord, DefaultsGiveFullVolumeAndBothVibrations) {
    auto alarm = objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "initWithDefaultValues"_sel));
    msg<void>(alarm, "setAlarmId:"_sel, "A1"_ns);
    auto data = objc::adopt(msg(alarm, "data"_sel));
    auto entries = NSDictionaryEntries(data);
    // The key order is checked as well as the values, so adding a key or reordering them breaks
    // this test.
    ASSERT_EQ(entries.size(), 4u);
    const char* order[] = {"alarmId", "volume", "vibrateRing", "vibrateSilent"};
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(NSStringEquals(entries[i].first, order[i]));
    EXPECT_TRUE(NSStringEquals(entries[0].second, "A1"));
    // The volume must be stored as a real number and the flags as Booleans, not just values that
    // compare equal.
    EXPECT_EQ(NSNumberKindOf(entries[1].second), NSNumberKind::Real);
    EXPECT_EQ(msg<double>(entries[1].second, "doubleValue"_sel), 1.0);
    EXPECT_EQ(NSNumberKindOf(entries[2].second), NSNumberKind::Boolean);
    EXPECT_TRUE(msg<BOOL>(entries[2].second, "boolValue"_sel));
    EXPECT_TRUE(msg<BOOL>(entries[3].second, "boolValue"_sel));
}

TEST_F(AlarmRecord, TheDictionaryFormRoundTripsAndKeepsAnyVolume) {
    // Values below zero and above one are included, and 0.064159 is the slider minimum the editor
    // test expects; exact float equality means the round trip may neither clamp nor lose
    // precision.
    for (float volume : {0.064159f, 1.5f, -0.2f}) {
        auto original = record("A1", volume, false, true);
        auto copy = recordFrom(objc::adopt(msg(original, "data"_sel)));
        EXPECT_TRUE(NSStringEquals(msg(copy, "alarmId"_sel), "A1"));
        EXPECT_EQ(msg<float>(copy, "volume"_sel), volume);
        EXPECT_FALSE(msg<BOOL>(copy, "vibrateRing"_sel));
        EXPECT_TRUE(msg<BOOL>(copy, "vibrateSilent"_sel));
    }
}

// An integer 1 reads as volume 1.0 and an integer 2 as a true Boolean; strings follow the
// platform's readings, so "0.5" gives 0.5 and "YES" true, while "loud" gives 0 and "NO" false;
// data and arrays read as blank.
TEST_F(AlarmRecord, MissingOrOddValuesReadAsBlank) {
    struct Case {
        const char* what;
        objc::Strong<NSDictionary> data;
        float volume;
        bool ring;
    } cases[] = {
        {"only an identifier", NSDictionaryWithEntries({{"alarmId"_ns, "A1"_ns}}), 0.0f, false},
        {"an integer volume", NSDictionaryWithEntries({{"volume"_ns, NSNumberWithInteger(1).get()}}), 1.0f, false},
        {"a number for a Boolean", NSDictionaryWithEntries({{"vibrateRing"_ns, NSNumberWithInteger(2).get()}}), 0.0f,
         true},
        {"strings, read as the platform reads them",
         NSDictionaryWithEntries({{"volume"_ns, "0.5"_ns}, {"vibrateRing"_ns, "YES"_ns}}), 0.5f, true},
        {"a string NO", NSDictionaryWithEntries({{"volume"_ns, "loud"_ns}, {"vibrateRing"_ns, "NO"_ns}}), 0.0f, false},
        {"other types",
         NSDictionaryWithEntries(
             {{"volume"_ns, NSDataFromBytes("1").get()}, {"vibrateRing"_ns, NSArrayWithObjects({"YES"_ns}).get()}}),
         0.0f, false},
    };
    for (const Case& c : cases) {
        auto alarm = recordFrom(c.data);
        EXPECT_EQ(msg<float>(alarm, "volume"_sel), c.volume) << c.what;
        EXPECT_EQ(msg<BOOL>(alarm, "vibrateRing"_sel), c.ring) << c.what;
        // No case sets vibrateSilent, so a missing flag reads false here, unlike the true that
        // initWithDefaultValues gives.
        EXPECT_FALSE(msg<BOOL>(alarm, "vibrateSilent"_sel)) << c.what;
    }
}

}  // namespace
}  // namespace testing_support
