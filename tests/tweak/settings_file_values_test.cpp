// The settings file as other programs write it: every value they put there
// survives the library's writes, and a file the reader must refuse is
// refused without harm to the host.
#include "store_fixture.h"

#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSKeyedArchiverUID.h>

#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

using SettingsFileValues = StoreTest;

// Reads the named fixture whole, in binary mode, so the bytes reach writeRawSettingsFile exactly
// as the other program wrote them.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(MB_TWEAK_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gives "nil" for a null object, so a missing value still yields a readable failure message.
std::string describe(id object) {
    return object ? StdStringFromNSString(msg(object, "description"_sel)) : "nil";
}

id valueAt(id dictionary, const char* key) {
    return msg(dictionary, "objectForKey:"_sel, NSStringFromStd(key).get());
}

// What the other program wrote (Python's plistlib, binary), value by value.
void expectEveryValue(id dictionary) {
    struct Case {
        const char* key;
        objc::Strong<objc_object> expected;
    };
    // The cases cover the edges a rewrite could narrow or truncate: the signed and unsigned 64-bit
    // limits, a string whose explicit length of 12 keeps its embedded NUL, an empty string, and
    // data holding bytes 0 and 0xff.
    const Case cases[] = {
        {"string", NSStringFromStd("caf\u00e9 \u2603 <&>")},
        {"nul string", NSStringFromStd(std::string_view("before\0after", 12))},
        {"empty", NSStringFromStd("")},
        {"integer", NSNumberWithInteger(42)},
        {"negative", NSNumberWithInteger(-7)},
        {"int64 min", NSNumberWithInteger(std::numeric_limits<long long>::min())},
        {"int64 max", NSNumberWithInteger(std::numeric_limits<long long>::max())},
        {"two to the 63", NSNumberWithUnsignedInteger(1ull << 63)},
        {"uint64 max", NSNumberWithUnsignedInteger(~0ull)},
        {"real", NSNumberWithDouble(0.1)},
        {"true", NSNumberWithBool(true)},
        {"false", NSNumberWithBool(false)},
        {"date", NSDateWithTimeIntervalSinceReferenceDate(730902896)},        // 2024-02-29 12:34:56
        {"old date", NSDateWithTimeIntervalSinceReferenceDate(-3187296000)},  // 1900-01-01 00:00:00
        {"far date", NSDateWithTimeIntervalSinceReferenceDate(6311347199)},   // 2200-12-31 23:59:59
        {"data", NSDataFromBytes(std::string_view("\0\xff\x10", 3))},
        {"uid", NSKeyedArchiverUIDWithValue(42)},
        {"array", NSArrayWithObjects({NSNumberWithInteger(1).get(), "two"_ns, NSArrayWithObjects({}).get(),
                                      NSDictionaryWithEntries({}).get()})},
    };
    // Each key is checked four ways, because isEqual: alone lets a value change its type; the
    // class, the number kind and the description must match too. A missing key gives a nil actual,
    // and isEqual: with nil fails.
    for (const Case& c : cases) {
        id actual = valueAt(dictionary, c.key);
        EXPECT_TRUE(msg<BOOL>(c.expected, "isEqual:"_sel, actual)) << c.key << ": " << describe(actual);
        EXPECT_EQ(object_getClass(actual), object_getClass(c.expected)) << c.key;
        EXPECT_EQ(NSNumberKindOf(actual), NSNumberKindOf(c.expected)) << c.key;
        EXPECT_EQ(describe(actual), describe(c.expected)) << c.key;
    }
}

// Descends through the last element of each array and counts the arrays passed; for example, an
// array holding an array holding "bottom" gives 2. Ending on anything but the string "bottom"
// gives -1.
int nesting(id object) {
    int levels = 0;
    for (; NSIsArray(object); ++levels) object = msg(object, "lastObject"_sel);
    return NSStringEquals(object, "bottom") ? levels : -1;
}

TEST_F(SettingsFileValues, AnotherProgramsValuesSurviveAStoreUnchanged) {
    writeRawSettingsFile(fixture("other_program_settings.plist"));
    auto before = settingsFile();
    ASSERT_TRUE(NSIsDictionary(before));

    // Storing one alarm forces a full rewrite of the file, so every value checked below has gone
    // through the library's writer.
    setAlarm(record("NEW", 0.3f));

    auto after = settingsFile();
    ASSERT_TRUE(NSIsDictionary(after));
    expectEveryValue(after);
    // The fixture's "deep" value keeps its 509 levels of arrays through the rewrite.
    EXPECT_EQ(nesting(valueAt(after, "deep")), 509);
    id alarms = valueAt(after, "Alarms");
    // The fixture holds one alarm, so the new record is appended as the second entry.
    ASSERT_EQ(msg<NSUInteger>(alarms, "count"_sel), 2u);
    id other = msg(alarms, "objectAtIndex:"_sel, NSUInteger{0});
    expectEveryValue(other);
    EXPECT_TRUE(msg<BOOL>(other, "isEqual:"_sel, msg(valueAt(before, "Alarms"), "objectAtIndex:"_sel, NSUInteger{0})));
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"OTHER", "NEW"}));

    // Every root key, in the order the other program wrote them.
    id keysBefore = msg(before, "allKeys"_sel);
    // NSArray's isEqual: compares element by element in order, so this checks both the set of root
    // keys and their order.
    EXPECT_TRUE(msg<BOOL>(msg(after, "allKeys"_sel), "isEqual:"_sel, keysBefore));
    for (id key : NSArrayElements(keysBefore)) {
        // "Alarms" gained an entry, so it is compared separately above.
        if (NSStringEquals(key, "Alarms")) continue;
        EXPECT_TRUE(
            msg<BOOL>(msg(before, "objectForKey:"_sel, key), "isEqual:"_sel, msg(after, "objectForKey:"_sel, key)))
            << StdStringFromNSString(key);
    }
    EXPECT_FLOAT_EQ(msg<float>(getAlarm("OTHER"), "volume"_sel), 0.5f);
}

// A dictionary key of UTF-16 text holding U+0000 ("\u00e9\0" = "x"): read
// whole, and kept through a store.
TEST_F(SettingsFileValues, AKeyHoldingNulIsKeptThroughAStore) {
    // The length of 53 is passed explicitly because the literal holds NUL bytes, where a
    // constructor from a char pointer would stop.
    writeRawSettingsFile(std::string(
        "bplist00\xd1\x01\x02\x62\x00\xe9\x00\x00\x51\x78\x08\x0b\x10\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00"
        "\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x12",
        53));
    // The explicit length of 3 keeps the trailing NUL as part of the key.
    const std::string key("\xC3\xA9\0", 3);
    // The lookup succeeds only if the reader kept the NUL inside the key.
    EXPECT_TRUE(NSStringEquals(getPref(NSStringFromStd(key)), "x"));
    setAlarm(record("A1", 0.4f));
    EXPECT_EQ(storedIds(), std::vector<std::string>{"A1"});
    EXPECT_TRUE(NSStringEquals(getPref(NSStringFromStd(key)), "x"));
}

// Builds a root dict whose "deep" value is levels - 1 nested arrays, so the dict plus the arrays
// make levels levels in total. For example, nestedXML(3) gives a dict holding two nested arrays.
std::string nestedXML(int levels) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>enabled</key><false/>"
        "<key>deep</key>";
    for (int i = 1; i < levels; ++i) text += "<array>";
    for (int i = 1; i < levels; ++i) text += "</array>";
    return text + "</dict>\n</plist>\n";
}

// Far deeper than libplist's reader and its freeing of a tree can recurse.
TEST_F(SettingsFileValues, AFileNestedTooDeepReadsAsUnreadable) {
    // A nil "enabled" shows that the whole file is refused, not only its deep value.
    writeRawSettingsFile(nestedXML(200000));
    EXPECT_EQ(getPref("enabled"_ns), nil);
    // 512 levels is the limit: one more level makes the file unreadable.
    writeRawSettingsFile(nestedXML(513));
    EXPECT_EQ(getPref("enabled"_ns), nil);
    writeRawSettingsFile(nestedXML(512));
    // A non-zero number kind shows that "enabled" was read back as a number, so the file at
    // exactly 512 levels is still accepted.
    EXPECT_TRUE(NSNumberKindOf(getPref("enabled"_ns)));
}

}  // namespace
}  // namespace testing_support
