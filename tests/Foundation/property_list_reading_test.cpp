/*
 * Feeds property lists to the reader and checks what comes back, mostly by comparing the parsed
 * object's description with an expected string. Text input is tried with comments, unquoted words,
 * data blocks and malformed cases that must give nil. Byte order marks and UTF-16 are checked for
 * both text and XML. NSPropertyListSerialization is checked for the format it reports and for
 * mutable containers. XML dates and CF$UID dictionaries are read both with and without an embedded
 * U+0000.
 */
#include "foundation_test.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSPropertyListSerialization.h>
#include <Foundation/NSString.h>
#include <objc/message.h>

#include <string>

namespace {

using PropertyListReading = FoundationTest;

// Turns a parsed object into its description, or the word nil, so a failed read can sit in the
// same table of expected strings as a successful one.
std::string describe(id object) {
    return object ? StdStringFromNSString(msg(object, "description"_sel)) : "nil";
}

// Widens each ASCII character into one two-byte UTF-16 unit whose other byte is zero: the zero
// follows the character when little-endian and comes first when big-endian. The matching byte
// order mark is put in front if asked. For example, the character K big-endian without a mark
// gives a zero byte, then K.
std::string utf16(std::string_view ascii, bool bigEndian, bool mark) {
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char c : ascii) {
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

// The cases show several rules. A bare sequence of key = value pairs reads as a dictionary, and a
// lone quoted key followed by a semicolon maps to itself. The semicolon after the last entry and a
// trailing comma in an array may be left out. Unquoted words, slashes and dots included, read as
// strings, and spaces inside a data block are ignored.
TEST_F(PropertyListReading, TextFormat) {
    const struct {
        const char* text;
        const char* expected;  // the description of what it reads as
    } cases[] = {
        {"{ Filter = { Bundles = ( \"com.apple.springboard\" ); }; }",
         "{\n    Filter = {\n        Bundles = (\n            \"com.apple.springboard\"\n        );\n    };\n}"},
        {"/* leading */ \"KEY\" = \"value\"; // trailing\n\"OTHER\" = 'single';",
         "{\n    KEY = value;\n    OTHER = single;\n}"},
        {"\"ALONE\";", "{\n    ALONE = ALONE;\n}"},
        {"{ path = /var/mobile/x.plist; count = 12; }", "{\n    path = \"/var/mobile/x.plist\";\n    count = 12;\n}"},
        {"( a, \"b c\", (), {}, )", "(\n    a,\n    \"b c\",\n    (\n    ),\n    {\n    }\n)"},
        {"{ last = entry }", "{\n    last = entry;\n}"},
        {"{ data = <0fbd 77>; }", "{\n    data = <0fbd77>;\n}"},
        {"\"a lone string\"", "a lone string"},
        {"  // only a comment\n", "nil"},
        {"{ a = b", "nil"},
        {"( a b )", "nil"},
        {"{ a = ; }", "nil"},
        {"\"open", "nil"},
        {"/* open", "nil"},
        {"\"K\" = \"v\" \"L\" = \"w\";", "nil"},
        {"{ a = b; } trailing", "nil"},
        {"<0fb>", "nil"},
    };
    // Every case goes through describe, so the cases expecting nil pass only when the reader
    // rejects the whole input, including trailing text after a complete value and a data block
    // with an odd number of hex digits.
    for (const auto& c : cases) EXPECT_EQ(describe(NSPropertyListFromBytes(c.text)), c.expected) << c.text;
}

TEST_F(PropertyListReading, TextFormatEscapes) {
    objc::Strong<objc_object> table = NSPropertyListFromBytes(
        R"("K" = "quote \" backslash \\ tab \t newline \n smile \U263a \u263A pair \UD83D\UDE00 octal \101\302 other \q";)");
    EXPECT_EQ(StdStringFromNSString(msg(table, "objectForKey:"_sel, "K"_ns)),
              "quote \" backslash \\ tab \t newline \n smile \u263a \u263a pair \U0001F600 octal A\u00c2 other q");
}

TEST_F(PropertyListReading, ByteOrderMarksAndUTF16AreDecodedFirst) {
    const std::string table = "\"KEY\" = \"value\";";
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist version=\"1.0\"><dict><key>KEY</key><string>value</string></dict></plist>";
    // Four text and four XML inputs: UTF-8 with its mark, then UTF-16 little- and big-endian with
    // marks, then one UTF-16 input without a mark (little-endian for the text, big-endian for the
    // XML). All must read as the same dictionary.
    const std::string inputs[] = {
        "\xEF\xBB\xBF" + table, utf16(table, false, true), utf16(table, true, true), utf16(table, false, false),
        "\xEF\xBB\xBF" + xml,   utf16(xml, false, true),   utf16(xml, true, true),   utf16(xml, true, false),
    };
    for (size_t i = 0; i < std::size(inputs); ++i) {
        objc::Strong<objc_object> read = NSPropertyListFromBytes(inputs[i]);
        EXPECT_EQ(describe(read), "{\n    KEY = value;\n}") << "input " << i;
    }
    // A pair of UTF-16 units outside the basic plane.
    static constexpr char smile[] =
        "\xFF\xFE\"\0=\0\"\0=\0\"\0"
        "\x3D\xD8\x00\xDE"
        "\"\0;\0";
    // The array holds zero bytes, so its length comes from sizeof less the terminator rather than
    // from a C-string scan that would stop at the first zero.
    objc::Strong<objc_object> smiling = NSPropertyListFromBytes(std::string_view(smile, sizeof smile - 1));
    EXPECT_EQ(StdStringFromNSString(msg(smiling, "objectForKey:"_sel, "="_ns)), "\U0001F600");
}

TEST_F(PropertyListReading, SerializationReportsTheFormatAndHonoursMutability) {
    Class serialization = objc_getClass("NSPropertyListSerialization");
    objc::Strong<NSDictionary> plist = NSDictionaryWithEntries({{"list"_ns, NSArrayWithObjects({"a"_ns}).get()}});
    const struct {
        NSPropertyListFormat format;
        bool readable;
    } formats[] = {{NSPropertyListXMLFormat_v1_0, true},
                   {NSPropertyListBinaryFormat_v1_0, true},
                   {NSPropertyListOpenStepFormat, false}};
    for (const auto& f : formats) {
        id data = msg(serialization, "dataWithPropertyList:format:options:error:"_sel, plist.get(), f.format,
                      NSUInteger{0}, static_cast<id*>(nullptr));
        // Only XML and binary can be written; asking for the OpenStep format must return nil, and
        // that entry is then skipped.
        ASSERT_EQ(data != nil, f.readable) << f.format;
        if (!data) continue;
        NSPropertyListFormat format = 0;
        // Preset to a non-nil object, so the check below proves that a successful read writes nil
        // through the error pointer instead of leaving it alone.
        id error = "untouched"_ns;
        id read = msg(serialization, "propertyListWithData:options:format:error:"_sel, data,
                      NSPropertyListMutableContainers, &format, &error);
        EXPECT_EQ(format, f.format);
        EXPECT_EQ(error, nil);
        EXPECT_TRUE(msg<BOOL>(read, "isEqual:"_sel, plist.get()));
        // This only works if the nested array came back mutable as well as the outer dictionary.
        msg<void>(msg(read, "objectForKey:"_sel, "list"_ns), "addObject:"_sel, "b"_ns);  // mutable all the way down
    }
    NSPropertyListFormat format = 0;
    // Text input reports the OpenStep format through the format pointer, and an unbalanced brace
    // gives nil even when both out pointers are null.
    msg(serialization, "propertyListWithData:options:format:error:"_sel, NSDataFromBytes("{ a = b; }").get(),
        NSUInteger{0}, &format, static_cast<id*>(nullptr));
    EXPECT_EQ(format, NSPropertyListOpenStepFormat);
    EXPECT_EQ(msg(serialization, "propertyListWithData:options:format:error:"_sel, NSDataFromBytes("{").get(),
                  NSUInteger{0}, static_cast<NSPropertyListFormat*>(nullptr), static_cast<id*>(nullptr)),
              nil);
}

// Read by libplist, and by our own reader when the document holds U+0000,
// which libplist cannot read.
TEST_F(PropertyListReading, DatesAndUIDsAreRead) {
    const std::string document =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>when</key><date>2020-01-01T00:00:00Z</date>"
        "<key>list</key><array><date>2100-01-02T03:04:05Z</date><integer>1</integer></array>"
        "<key>uid</key><dict><key>CF$UID</key><integer>7</integer></dict>"
        "<key>no uid</key><dict><key>CF$UID</key><string>7</string></dict>";
    // The second pass adds an entry whose string holds one zero byte; the explicit length of 32
    // keeps that byte, which converting from the literal alone would cut off.
    for (const std::string& extra : {std::string(), std::string("<key>nul</key><string>\0</string>", 32)}) {
        objc::Strong<objc_object> read =
            NSPropertyListFromBytes(document + extra + "</dict></plist>", NSPropertyListMutableContainers);
        EXPECT_EQ(StdStringFromNSString(msg(read, "objectForKey:"_sel, "nul"_ns)),
                  extra.empty() ? "" : std::string(1, '\0'));
        // Removing the extra key, which needs the mutable containers asked for above, lets both
        // passes compare against one description.
        msg<void>(read, "removeObjectForKey:"_sel, "nul"_ns);
        // A CF$UID dictionary whose value is an integer reads as a UID object, while one holding a
        // string stays an ordinary dictionary; dates print in UTC with a +0000 offset.
        EXPECT_EQ(
            describe(read),
            "{\n    when = 2020-01-01 00:00:00 +0000;\n    list = (\n        2100-01-02 03:04:05 +0000,\n        1\n    );\n"
            "    uid = <CFKeyedArchiverUID>{value = 7};\n    \"no uid\" = {\n        \"CF$UID\" = 7;\n    };\n}");
    }
}

}  // namespace
