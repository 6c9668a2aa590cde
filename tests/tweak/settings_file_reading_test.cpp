// One reading of the settings file, whatever wrote it: what the store reads
// it writes back unchanged, in XML and in binary, through any number of
// stores; what it could not write back it refuses whole, the same way in
// every format.
#include "shell_fixture.h"
#include "store_fixture.h"

#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <device/device_root.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace testing_support {
namespace {

using SettingsFileReading = WithStore<ShellTest>;

bool same(id a, id b) {
    return a == b || (a && b && msg<BOOL>(a, "isEqual:"_sel, b));
}

std::string describe(id object) {
    return object ? StdStringFromNSString(msg(object, "description"_sel)) : "nil";
}

id valueAt(id dictionary, std::string_view key) {
    return msg(dictionary, "objectForKey:"_sel, NSStringFromStd(key).get());
}

// Seconds since 2001 of the first second of a year, for any year from 1 to
// 10000 (proleptic Gregorian calendar, as the formats count).
double startOfYear(int year) {
    auto daysBefore = [](long y) { return 365 * y + y / 4 - y / 100 + y / 400; };  // days in years 1 .. y
    return static_cast<double>(daysBefore(year - 1) - daysBefore(2000)) * 86400.0;
}

// The bytes of a file as another program writes it, with every date that
// stands for `placeholder` made `actual` (which the platform's own writers
// refuse to write).
std::string withDatesMoved(id root, NSPropertyListFormat format, double placeholder, double actual) {
    std::string bytes = *NSPropertyListToBytes(root, format);
    if (format == NSPropertyListBinaryFormat_v1_0) {
        auto bigEndian = [](double value) {
            uint64_t bits = std::bit_cast<uint64_t>(value);
            std::string out(8, '\0');
            for (int i = 0; i < 8; ++i) out[static_cast<size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
            return "\x33" + out;
        };
        std::string from = bigEndian(placeholder), to = bigEndian(actual);
        for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
            bytes.replace(at, from.size(), to);
    } else {
        std::string from = "<date>2000-01-01T00:00:00Z</date>", to = "<date>10000-01-01T00:00:00Z</date>";
        for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
            bytes.replace(at, from.size(), to);
    }
    return bytes;
}

// Dates of every year that four digits carry read and come back as they
// were, inside an alarm's entry, beside it and at the root, in XML and in
// binary; a later date refuses the file whole in both.
TEST_F(SettingsFileReading, DatesOfTheYearsOneToTenThousandAreCarriedAndLaterOnesRefuseTheFile) {
    enum class Place { inEntry, besideEntry, atRoot };
    const int years[] = {1, 573, 2024, 9999, 10000};
    const Place places[] = {Place::inEntry, Place::besideEntry, Place::atRoot};
    const NSPropertyListFormat formats[] = {NSPropertyListXMLFormat_v1_0, NSPropertyListBinaryFormat_v1_0};
    const double placeholder = startOfYear(2000);
    for (int year : years) {
        for (Place place : places) {
            for (NSPropertyListFormat format : formats) {
                SCOPED_TRACE(testing::Message()
                             << "year " << year << ", place " << static_cast<int>(place) << ", format " << format);
                const bool readable = year <= 9999;
                const double seconds = startOfYear(year);
                auto date = NSDateWithTimeIntervalSinceReferenceDate(readable ? seconds : placeholder);
                auto alarm = entry("A1", 0.3);
                if (place == Place::inEntry) msg<void>(alarm, "setObject:forKey:"_sel, date.get(), "created"_ns);
                auto alarms = NSMutableArrayWithObjects({alarm.get()});
                if (place == Place::besideEntry) msg<void>(alarms, "addObject:"_sel, date.get());
                auto root = NSMutableDictionaryWithEntries(
                    {{"togglealarms"_ns, NSNumberWithBool(true).get()}, {"Alarms"_ns, alarms.get()}});
                if (place == Place::atRoot) msg<void>(root, "setObject:forKey:"_sel, date.get(), "installed"_ns);
                writeRawSettingsFile(withDatesMoved(root, format, placeholder, seconds));

                if (!readable) {
                    EXPECT_FALSE(getAlarm("A1"));
                    EXPECT_EQ(getPref("togglealarms"_ns), nil);
                    continue;
                }
                EXPECT_FLOAT_EQ(msg<float>(getAlarm("A1"), "volume"_sel), 0.3f);
                ring("A1");
                EXPECT_FLOAT_EQ(shell.playerVolume(), 0.3f);
                shell.dismissAlarm();
                dispatch::runFor(2);
                setAlarm(record("A2", 0.8f));
                setAlarm(record("A1", 0.4f));
                auto after = settingsFile();
                EXPECT_TRUE(same(valueAt(after, "togglealarms"), NSNumberWithBool(true))) << describe(after);
                auto stored = NSArrayElements(valueAt(after, "Alarms"));
                ASSERT_EQ(stored.size(), place == Place::besideEntry ? 3u : 2u);
                EXPECT_TRUE(NSStringEquals(valueAt(stored.back(), "alarmId"), "A2"));
                EXPECT_FLOAT_EQ(msg<float>(valueAt(stored[0], "volume"), "floatValue"_sel), 0.4f);
                id kept = place == Place::inEntry       ? valueAt(stored[0], "created")
                          : place == Place::besideEntry ? stored[1].get()
                                                        : valueAt(after, "installed");
                EXPECT_TRUE(same(kept, NSDateWithTimeIntervalSinceReferenceDate(seconds))) << describe(kept);
            }
        }
    }
}

// XML spells a date to the second: a binary file that holds a fraction of
// one could not be written back, and is refused whole like any other.
TEST_F(SettingsFileReading, ADateWithAFractionOfASecondRefusesTheFile) {
    auto root = NSDictionaryWithEntries({{"enabled"_ns, NSNumberWithBool(false).get()},
                                         {"when"_ns, NSDateWithTimeIntervalSinceReferenceDate(1000).get()},
                                         {"Alarms"_ns, NSArrayWithObjects({entry("A1", 0.3).get()}).get()}});
    writeRawSettingsFile(withDatesMoved(root, NSPropertyListBinaryFormat_v1_0, 1000, 1000.25));
    EXPECT_FALSE(getAlarm("A1"));
    EXPECT_EQ(getPref("enabled"_ns), nil);
}

// Strings holding U+0000, in a value and in a key, through three stores.
TEST_F(SettingsFileReading, TextHoldingNulSurvivesEveryStore) {
    const std::string withNul("before\0after", 12);
    const NSPropertyListFormat formats[] = {NSPropertyListXMLFormat_v1_0, NSPropertyListBinaryFormat_v1_0};
    for (NSPropertyListFormat format : formats) {
        auto alarm = entry("A1", 0.3);
        msg<void>(alarm, "setObject:forKey:"_sel, NSStringFromStd(withNul).get(), "label"_ns);
        writeSettingsFile(NSDictionaryWithEntries({{"name"_ns, NSStringFromStd(withNul).get()},
                                                   {NSStringFromStd(withNul).get(), "value"_ns},
                                                   {"Alarms"_ns, NSArrayWithObjects({alarm.get()}).get()}}),
                          format);
        for (int store = 1; store <= 3; ++store) {
            setAlarm(record("A" + std::to_string(store + 1), 0.5f));
            auto settings = settingsFile();
            EXPECT_EQ(StdStringFromNSString(valueAt(settings, "name")), withNul) << "store " << store;
            EXPECT_EQ(StdStringFromNSString(valueAt(settings, withNul)), "value") << "store " << store;
            id first = msg(valueAt(settings, "Alarms"), "objectAtIndex:"_sel, NSUInteger{0});
            EXPECT_EQ(StdStringFromNSString(valueAt(first, "label")), withNul) << "store " << store;
        }
        EXPECT_EQ(storedIds(), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
    }
}

// One content in every form the file may come in: each reads alike, and
// each keeps every value through a store.
TEST_F(SettingsFileReading, TheSameContentReadsAlikeInEveryFormat) {
    auto alarm = entry("A1", 0.3, false, true);
    msg<void>(alarm, "setObject:forKey:"_sel, NSDateWithTimeIntervalSinceReferenceDate(startOfYear(573)).get(),
              "created"_ns);
    auto root = NSDictionaryWithEntries({
        {"enabled"_ns, NSNumberWithBool(false).get()},
        {"massedition"_ns, NSNumberWithBool(false).get()},
        {"uid"_ns, NSKeyedArchiverUIDWithValue(37865559219930758ull).get()},
        {"big"_ns, NSNumberWithUnsignedInteger(~0ull).get()},
        {"small"_ns, NSNumberWithInteger(std::numeric_limits<long long>::min()).get()},
        {"data"_ns, NSDataFromBytes(std::string_view("\0\xff", 2)).get()},
        {"text"_ns, "caf\u00e9 <&>"_ns},
        {"marked"_ns, "\ufeff starts with a byte-order mark"_ns},
        {"Alarms"_ns, NSArrayWithObjects({alarm.get()}).get()},
    });
    std::string xml = *NSPropertyListToBytes(root, NSPropertyListXMLFormat_v1_0);
    std::string asciiXML = xml;
    asciiXML.replace(asciiXML.find("\xC3\xA9"), 2, "&#xE9;");
    asciiXML.replace(asciiXML.find("\xEF\xBB\xBF"), 3, "&#xFEFF;");
    auto utf16 = [&] {
        std::string out = "\xFE\xFF";
        std::string text = asciiXML;
        text.replace(text.find("UTF-8"), 5, "UTF-16");
        for (char c : text) {
            out += '\0';
            out += c;
        }
        return out;
    };
    auto latin1 = [&] {
        std::string text = asciiXML;
        text.replace(text.find("UTF-8"), 5, "ISO-8859-1");
        text.replace(text.find("&#xE9;"), 6, "\xE9");
        return text;
    };
    const std::pair<const char*, std::string> files[] = {
        {"XML", xml},
        {"XML with a character reference", asciiXML},
        {"binary", *NSPropertyListToBytes(root, NSPropertyListBinaryFormat_v1_0)},
        {"XML with a byte-order mark", "\xEF\xBB\xBF" + xml},
        {"UTF-16 XML", utf16()},
        {"ISO-8859-1 XML", latin1()},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        writeRawSettingsFile(bytes);
        for (id key : NSArrayElements(msg(root, "allKeys"_sel)))
            EXPECT_TRUE(same(getPref(key), valueAt(root, StdStringFromNSString(key)))) << StdStringFromNSString(key);
        auto stored = getAlarm("A1");
        EXPECT_FLOAT_EQ(msg<float>(stored, "volume"_sel), 0.3f);
        EXPECT_FALSE(msg<BOOL>(stored, "vibrateRing"_sel));
        EXPECT_TRUE(msg<BOOL>(stored, "vibrateSilent"_sel));

        setAlarm(record("A2", 0.8f));
        auto after = settingsFile();
        for (id key : NSArrayElements(msg(root, "allKeys"_sel))) {
            if (NSStringEquals(key, "Alarms")) continue;
            EXPECT_TRUE(same(valueAt(after, StdStringFromNSString(key)), valueAt(root, StdStringFromNSString(key))))
                << StdStringFromNSString(key) << ": " << describe(valueAt(after, StdStringFromNSString(key)));
        }
        EXPECT_TRUE(same(msg(valueAt(after, "Alarms"), "objectAtIndex:"_sel, NSUInteger{0}), alarm));
        EXPECT_EQ(storedIds(), (std::vector<std::string>{"A1", "A2"}));
    }
}

// The encoding an XML file declares is the one it is read in; one that is
// not read refuses the file, rather than have its text changed.
TEST_F(SettingsFileReading, XMLIsReadInTheEncodingItDeclares) {
    struct Case {
        const char* encoding;
        std::string spelled;
        const char* text;  // none: refused
    };
    const Case cases[] = {
        {"UTF-8", "caf\xC3\xA9", "caf\u00e9"}, {"ISO-8859-1", "caf\xE9", "caf\u00e9"},
        {"latin1", "caf\xE9", "caf\u00e9"},    {"windows-1252", "\x80 caf\xE9", "\u20ac caf\u00e9"},
        {"US-ASCII", "cafe", "cafe"},          {"UTF-8", "caf\xE9", nullptr},  // not UTF-8 at all
        {"KOI8-R", "caf\xE9", nullptr},        {"UTF-16", "cafe", nullptr},  // eight bits a character, whatever it says
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        writeRawSettingsFile(std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding +
                             "\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>label</key>\n\t<string>" + c.spelled +
                             "</string>\n\t<key>enabled</key>\n\t<false/>\n</dict>\n</plist>\n");
        if (!c.text) {
            EXPECT_EQ(getPref("enabled"_ns), nil);
            continue;
        }
        EXPECT_EQ(StdStringFromNSString(getPref("label"_ns)), c.text);
        setAlarm(record("A1", 0.5f));
        EXPECT_EQ(StdStringFromNSString(getPref("label"_ns)), c.text);
        EXPECT_TRUE(same(getPref("enabled"_ns), NSNumberWithBool(false)));
        EXPECT_EQ(storedIds(), std::vector<std::string>{"A1"});
    }
}

// Another program's keys in an alarm's entry, of every kind: the entry
// still reads its four fields, and storing the alarm keeps them.
TEST_F(SettingsFileReading, AnEntryWithOtherValuesReadsItsFieldsAndKeepsThemThroughAStore) {
    auto alarm = entry("A1", 0.3);
    const std::pair<const char*, objc::Strong<objc_object>> extras[] = {
        {"date", NSDateWithTimeIntervalSinceReferenceDate(startOfYear(573))},
        {"data", NSDataFromBytes("\x01\x02")},
        {"uid", NSKeyedArchiverUIDWithValue(7)},
        {"list", NSArrayWithObjects({"x"_ns})},
        {"table", NSDictionaryWithEntries({{"k"_ns, NSNumberWithInteger(-1).get()}})},
        {"real", NSNumberWithDouble(1e300)},
    };
    for (const auto& [key, value] : extras)
        msg<void>(alarm, "setObject:forKey:"_sel, value.get(), NSStringFromStd(key).get());
    storeSettings({alarm.get()});

    ring("A1");
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.3f);
    setAlarm(record("A1", 0.6f, false, false));
    auto after = settingsFile();
    id stored = msg(valueAt(after, "Alarms"), "objectAtIndex:"_sel, NSUInteger{0});
    EXPECT_FLOAT_EQ(msg<float>(valueAt(stored, "volume"), "floatValue"_sel), 0.6f);
    EXPECT_FALSE(msg<BOOL>(valueAt(stored, "vibrateRing"), "boolValue"_sel));
    for (const auto& [key, value] : extras) EXPECT_TRUE(same(valueAt(stored, key), value)) << key;
    EXPECT_TRUE(same(getPref("enabled"_ns), NSNumberWithBool(true)));
}

// Values at the edges of what the formats hold come back exactly through
// three stores, whichever format the file came in.
TEST_F(SettingsFileReading, EveryValueComesBackExactlyThroughThreeStores) {
    auto root = NSDictionaryWithEntries({
        {"uid 2^32"_ns, NSKeyedArchiverUIDWithValue(1ull << 32).get()},
        {"uid"_ns, NSKeyedArchiverUIDWithValue(37865559219930758ull).get()},
        {"uid 2^63"_ns, NSKeyedArchiverUIDWithValue(1ull << 63).get()},
        {"uid max"_ns, NSKeyedArchiverUIDWithValue(~0ull).get()},
        {"int64 min"_ns, NSNumberWithInteger(std::numeric_limits<long long>::min()).get()},
        {"2^63"_ns, NSNumberWithUnsignedInteger(1ull << 63).get()},
        {"uint64 max"_ns, NSNumberWithUnsignedInteger(~0ull).get()},
        {"tiny"_ns, NSNumberWithDouble(5e-324).get()},
        {"date"_ns, NSDateWithTimeIntervalSinceReferenceDate(startOfYear(1)).get()},
        {"Alarms"_ns, NSArrayWithObjects({entry("A1", 0.3).get()}).get()},
    });
    for (NSPropertyListFormat format : {NSPropertyListXMLFormat_v1_0, NSPropertyListBinaryFormat_v1_0}) {
        writeSettingsFile(root, format);
        for (int store = 1; store <= 3; ++store) {
            setAlarm(record("A" + std::to_string(store + 1), 0.5f));
            auto after = settingsFile();
            for (id key : NSArrayElements(msg(root, "allKeys"_sel))) {
                if (NSStringEquals(key, "Alarms")) continue;
                std::string name = StdStringFromNSString(key);
                EXPECT_TRUE(same(valueAt(after, name), valueAt(root, name)))
                    << name << " after store " << store << " of format " << format << ": "
                    << describe(valueAt(after, name));
            }
        }
    }
}

// A text-format file holding bytes of no encoding it can be read in is
// refused whole: a store never renames a key or changes a value.
TEST_F(SettingsFileReading, TextFormatBytesThatAreNoUTF8RefuseTheFile) {
    writeRawSettingsFile("{ enabled = 0; \"caf\xE9\" = kept; Alarms = ( { alarmId = A1; volume = 0.3; } ); }");
    EXPECT_FALSE(getAlarm("A1"));
    EXPECT_EQ(getPref("enabled"_ns), nil);
    writeRawSettingsFile("{ enabled = 0; \"caf\xC3\xA9\" = kept; Alarms = ( { alarmId = A1; volume = 0.3; } ); }");
    EXPECT_FLOAT_EQ(msg<float>(getAlarm("A1"), "volume"_sel), 0.3f);
    setAlarm(record("A2", 0.5f));
    EXPECT_TRUE(NSStringEquals(getPref("caf\u00e9"_ns), "kept"));
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A1", "A2"}));
}

// A dictionary that names "CF$UID" more than once holds, as a dictionary
// made from the file, only the last: with an integer of 0 or more that is
// how XML spells a UID. XML in any encoding reads it as that UID; a binary
// file, where it could only be a dictionary that XML would not give back,
// is refused whole. Either way the alarm that rings gets its record.
TEST_F(SettingsFileReading, ARepeatedCFUIDKeyNeverKeepsARingingAlarmsRecordFromBeingStored) {
    const std::string xmlBody =
        "<plist version=\"1.0\"><dict><key>enabled</key><true/><key>x</key><dict><key>CF$UID</key>"
        "<integer>1</integer><key>CF$UID</key><integer>7</integer></dict></dict></plist>";
    // { enabled = YES; x = { CF$UID = 1; CF$UID = 7; }; }
    std::string binary = "bplist00";
    std::vector<char> offsets;
    for (std::string object : {std::string("\xD2\x01\x03\x04\x02"),
                               std::string("\x57"
                                           "enabled"),
                               std::string("\xD2\x05\x05\x06\x07"), std::string("\x51x"), std::string("\x09"),
                               std::string("\x56"
                                           "CF$UID"),
                               std::string("\x10\x01"), std::string("\x10\x07")}) {
        offsets.push_back(static_cast<char>(binary.size()));
        binary += object;
    }
    const auto table = static_cast<char>(binary.size());
    binary.append(offsets.begin(), offsets.end());
    binary += std::string(6, '\0') + "\x01\x01" + std::string(7, '\0') + "\x08" + std::string(15, '\0') +
              std::string(1, table);
    const struct {
        const char* name;
        std::string bytes;
        bool readable;
    } cases[] = {
        {"XML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xmlBody, true},
        {"XML in ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + xmlBody, true},
        {"binary", binary, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeSettings({entry("Z", 0.2).get()});
        ring("Z");
        shell.dismissAlarm();
        dispatch::runFor(2);
        writeRawSettingsFile(c.bytes);
        auto uid = NSKeyedArchiverUIDWithValue(7);
        EXPECT_TRUE(same(getPref("x"_ns), c.readable ? uid.get() : nil)) << describe(getPref("x"_ns));
        ring("A1");
        EXPECT_FLOAT_EQ(shell.playerVolume(), 1.0f);
        shell.dismissAlarm();
        dispatch::runFor(2);
        EXPECT_TRUE(getAlarm("A1"));
        EXPECT_TRUE(same(getPref("x"_ns), c.readable ? uid.get() : nil)) << describe(getPref("x"_ns));
    }
}

// A real beyond a double's range reads as the infinity or the zero that it
// rounds to, as the C library reads it, in XML of any encoding, and is
// carried so through stores.
TEST_F(SettingsFileReading, ARealBeyondTheRangeReadsAsWhatItRoundsTo) {
    const std::string body =
        "?><plist version=\"1.0\"><dict><key>over</key><real>-1e400</real><key>under</key><real>-1e-400</real>"
        "<key>Alarms</key><array><dict><key>alarmId</key><string>A1</string><key>volume</key><real>1e400</real>"
        "</dict></array></dict></plist>";
    for (std::string encoding : {"UTF-8", "ISO-8859-1"}) {
        SCOPED_TRACE(encoding);
        writeRawSettingsFile("<?xml version=\"1.0\" encoding=\"" + encoding + "\"" + body);
        for (int store = 0; store < 3; ++store) {
            EXPECT_EQ(msg<float>(getAlarm("A1"), "volume"_sel), std::numeric_limits<float>::infinity());
            EXPECT_EQ(msg<double>(getPref("over"_ns), "doubleValue"_sel), -std::numeric_limits<double>::infinity());
            double under = msg<double>(getPref("under"_ns), "doubleValue"_sel);
            EXPECT_TRUE(under == 0 && std::signbit(under)) << under;
            setAlarm(record("A" + std::to_string(store + 2), 0.5f));
        }
    }
}

// Made sparse: the disk need not hold it, and a reader must not need the
// memory either.
void makeSparseFile(const std::filesystem::path& file, uintmax_t size) {
    std::ofstream{file};
    std::filesystem::resize_file(file, size);
}

// Any process of the phone's user can put a file of any size at the
// settings path: one far larger than any real one is unreadable, told by
// its size alone.
TEST_F(SettingsFileReading, AHugeFileIsUnreadableWithoutBeingRead) {
    makeSparseFile(device::resolve(settingsPath), uintmax_t{8} << 30);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        // A reader that took the file whole would run out of room here.
        rlimit room{uintmax_t{2} << 30, uintmax_t{2} << 30};
        setrlimit(RLIMIT_AS, &room);
#endif
        settingsChanged();
        bool unread = !getAlarm("A1") && !getPref("enabled"_ns);
        // The alarm still rings, and its record replaces the file.
        ring("A1");
        bool rang = shell.playerVolume() == 1.0f;
        _exit(unread && rang && storedIds() == std::vector<std::string>{"A1"} ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The bound is far beyond any real file, and a file within it is read
// however it is padded.
TEST_F(SettingsFileReading, TheSizeBoundCountsEveryByte) {
    constexpr size_t bound = size_t{16} << 20;
    const std::string body =
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>enabled</key><false/></dict></plist>";
    for (size_t size : {bound, bound + 1}) {
        std::string file = body + std::string(size - body.size(), '\n');
        writeRawSettingsFile(file);
        EXPECT_EQ(getPref("enabled"_ns) != nil, size <= bound) << size;
    }
}

}  // namespace
}  // namespace testing_support
