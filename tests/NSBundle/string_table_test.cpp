/*
 * Tests localizedStringForKey:value:table: on NSBundle. writeTables lays out .strings files in the
 * formats bundles ship: old-style text, UTF-16 with a byte order mark, and XML and binary property
 * lists. It also adds malformed, non-dictionary and empty tables, spread across en, de and Base
 * folders. Each case runs in a fresh nested device root with an optional Language setting, and the
 * result must always be a string. A second test shows the tables and the language are read again
 * on each lookup.
 */
#include "bundle_fixture.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <device/settings.h>

#include <string>

namespace {

using StringTables = BundleTest;

std::string utf16LittleEndianWithMark(std::u16string_view text) {
    // \xFF\xFE is the little-endian byte order mark; each UTF-16 unit follows as low byte then
    // high byte.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        // Shifting a char16_t right by 8 leaves its high byte, so non-ASCII units such as the en
        // dash keep both bytes.
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::string tableBytes(NSString* key, NSString* text, NSPropertyListFormat format) {
    // Encodes a one-entry dictionary in the given property list format; the dereference assumes
    // encoding succeeds.
    return *NSPropertyListToBytes(NSDictionaryWithEntries({{key, text}}), format);
}

// Tables in every form that bundles ship them in.
void writeTables() {
    writeBundleFile("en.lproj/Localizable.strings",
                    "/* Greetings */\n\"HELLO\" = \"Hello\";\n\"EMPTY\" = \"\";\n\"ONLY_EN\" = \"English only\";\n");
    writeBundleFile("de.lproj/Localizable.strings", "\"HELLO\" = \"Hallo\";");
    writeBundleFile("en.lproj/Alarms.strings", utf16LittleEndianWithMark(u"\"SNOOZE\" = \"Snooze \u2013 9 min\";"));
    writeBundleFile("en.lproj/Sounds.strings", tableBytes("CHIME"_ns, "Chime (XML)"_ns, NSPropertyListXMLFormat_v1_0));
    writeBundleFile("en.lproj/Labels.strings",
                    tableBytes("LABEL"_ns, "Label (binary)"_ns, NSPropertyListBinaryFormat_v1_0));
    // The unterminated string makes the whole table unparseable, so lookups in it fall back.
    writeBundleFile("en.lproj/Broken.strings", "\"A\" = \"unterminated;");
    // Parses as a list, not a dictionary, so it holds no keys.
    writeBundleFile("en.lproj/Listed.strings", "( \"A\", \"B\" )");
    writeBundleFile("en.lproj/Blank.strings", "");
    writeBundleFile("Base.lproj/Extras.strings", "\"EXTRA\" = \"From Base\";");
}

TEST_F(StringTables, LookUpFollowsTheLanguageAndFallsBackToValueOrKey) {
    // A key's entry wins even when it is empty. Otherwise a non-empty value argument is returned,
    // otherwise the key. With a nil key the result is the value or an empty string. A nil or empty
    // table name means Localizable. An empty language acts as unset, de uses only de's table when
    // it has one, and tables missing there come from en or Base.
    const struct {
        const char* language;  // none: never set
        NSString* key;
        NSString* value;
        NSString* table;
        std::string expected;
    } cases[] = {
        {nullptr, "HELLO"_ns, nil, nil, "Hello"},
        {nullptr, "HELLO"_ns, nil, ""_ns, "Hello"},
        {nullptr, "HELLO"_ns, nil, "Localizable"_ns, "Hello"},
        {nullptr, "EMPTY"_ns, "fallback"_ns, nil, ""},
        {nullptr, "MISSING"_ns, nil, nil, "MISSING"},
        {nullptr, "MISSING"_ns, ""_ns, nil, "MISSING"},
        {nullptr, "MISSING"_ns, "fallback"_ns, nil, "fallback"},
        {nullptr, nil, "fallback"_ns, nil, "fallback"},
        {nullptr, nil, ""_ns, nil, ""},
        {nullptr, nil, nil, nil, ""},
        {nullptr, "SNOOZE"_ns, nil, "Alarms"_ns, "Snooze \u2013 9 min"},
        {nullptr, "CHIME"_ns, nil, "Sounds"_ns, "Chime (XML)"},
        {nullptr, "LABEL"_ns, nil, "Labels"_ns, "Label (binary)"},
        {nullptr, "A"_ns, nil, "Broken"_ns, "A"},
        {nullptr, "A"_ns, "fallback"_ns, "Broken"_ns, "fallback"},
        {nullptr, "A"_ns, nil, "Listed"_ns, "A"},
        {nullptr, "A"_ns, nil, "Blank"_ns, "A"},
        {nullptr, "A"_ns, nil, "NoSuchTable"_ns, "A"},
        {nullptr, "EXTRA"_ns, nil, "Extras"_ns, "From Base"},
        {"", "HELLO"_ns, nil, nil, "Hello"},
        {"de", "HELLO"_ns, nil, nil, "Hallo"},
        {"de", "ONLY_EN"_ns, nil, nil, "ONLY_EN"},  // the language's table is used alone
        {"de", "SNOOZE"_ns, nil, "Alarms"_ns, "Snooze \u2013 9 min"},
        {"de", "EXTRA"_ns, nil, "Extras"_ns, "From Base"},
        {"fr", "HELLO"_ns, nil, nil, "Hello"},
    };
    for (const auto& c : cases) {
        device::TemporaryRoot device;
        writeTables();
        if (c.language) device::setSetting("Language", c.language);
        id text = msg(bundle(), "localizedStringForKey:value:table:"_sel, c.key, c.value, c.table);
        // The assertion stops the test at the first case that yields a non-string.
        ASSERT_TRUE(NSIsString(text));
        EXPECT_EQ(StdStringFromNSString(text), c.expected)
            << StdStringFromNSString(c.key) << " / " << StdStringFromNSString(c.value) << " in "
            << StdStringFromNSString(c.table) << ", language " << (c.language ? c.language : "(unset)");
    }
}

TEST_F(StringTables, AreReadAnewOnEveryLookUp) {
    writeBundleFile("en.lproj/Localizable.strings", "\"HELLO\" = \"Hello\";");
    objc::Strong<NSBundle> chimes = bundle();
    auto lookUp = [&] {
        return StdStringFromNSString(msg(chimes, "localizedStringForKey:value:table:"_sel, "HELLO"_ns, nil, nil));
    };
    EXPECT_EQ(lookUp(), "Hello");
    // Same bundle object, rewritten file: the new text shows no table is cached.
    writeBundleFile("en.lproj/Localizable.strings", "\"HELLO\" = \"Hi\";");
    EXPECT_EQ(lookUp(), "Hi");
    // The language is changed after the bundle was created, and the lookup still follows it.
    device::setSetting("Language", "de");
    writeBundleFile("de.lproj/Localizable.strings", "\"HELLO\" = \"Hallo\";");
    EXPECT_EQ(lookUp(), "Hallo");
}

}  // namespace
