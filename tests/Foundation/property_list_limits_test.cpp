// Property lists that no real file holds: nested past the limit, or with a
// key holding U+0000. Every reader refuses them whole, in every format,
// without crashing; nothing is read or written cut.
#include "foundation_test.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Foundation/property_list_tree.h>
#include <device/device_root.h>
#include <objc/message.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using PropertyListLimits = FoundationTest;

// Even depths are arrays and odd depths dictionaries whose only key is k; the closing loop runs
// the same parity backwards so the tags pair up, and nestedXML(2) gives
// <array><dict><key>k</key><string>bottom</string></dict></array> inside the plist element.
std::string nestedXML(int levels) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    for (int i = 0; i < levels; ++i) text += i % 2 ? "<dict><key>k</key>" : "<array>";
    text += "<string>bottom</string>";
    for (int i = levels - 1; i >= 0; --i) text += i % 2 ? "</dict>" : "</array>";
    return text + "\n</plist>\n";
}

// The text-format twin of nestedXML: nestedText(2) gives ({ k = bottom; }).
std::string nestedText(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += i % 2 ? "{ k = " : "(";
    text += "bottom";
    for (int i = levels - 1; i >= 0; --i) text += i % 2 ? "; }" : ")";
    return text;
}

// Appends the low size bytes of value, most significant first: 0x0102 with size 4 gives 00 00 01
// 02, and any higher bytes are dropped.
void appendBigEndian(std::string& out, uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i));
}

// Each array holds the next: object i is an array of object i + 1, the
// last object a string.
std::string nestedBinary(int levels) {
    std::string bytes = "bplist00";
    std::vector<uint64_t> offsets;
    // Each object's start is recorded, and object i refers to i + 1 by a 4-byte reference, so
    // levels arrays plus the string make levels + 1 objects.
    for (int i = 0; i < levels; ++i) {
        offsets.push_back(bytes.size());
        bytes += '\xA1';
        appendBigEndian(bytes, static_cast<uint64_t>(i + 1), 4);
    }
    offsets.push_back(bytes.size());
    bytes +=
        "\x56"
        "bottom";
    // The offset table follows the objects with one 4-byte entry each; the closing fields give the
    // object count, zero, and where that table starts.
    uint64_t table = bytes.size();
    for (uint64_t offset : offsets) appendBigEndian(bytes, offset, 4);
    bytes += std::string(6, '\0');
    bytes += '\x04';
    bytes += '\x04';
    appendBigEndian(bytes, offsets.size(), 8);
    appendBigEndian(bytes, 0, 8);
    appendBigEndian(bytes, table, 8);
    return bytes;
}

objc::Strong<NSArray> nestedArrays(int levels) {
    objc::Strong<objc_object> inner = objc::Strong<objc_object>("bottom"_ns);
    for (int i = 0; i < levels; ++i) inner = NSArrayWithObjects({inner.get()});
    return objc::Strong<NSArray>(static_cast<NSArray*>(inner.get()));
}

// Counts containers on the way down, following each array's last element and each dictionary's k;
// anything but the string bottom at the end gives -1, so an altered value matches no depth.
int levelsOf(id object) {
    int levels = 0;
    while (NSIsArray(object) || NSIsDictionary(object)) {
        object = NSIsArray(object) ? msg(object, "lastObject"_sel) : msg(object, "objectForKey:"_sel, "k"_ns);
        ++levels;
    }
    return NSStringEquals(object, "bottom") ? levels : -1;
}

TEST_F(PropertyListLimits, NestingUpToTheLimitIsReadWholeAndDeeperIsRefused) {
    struct Case {
        const char* format;
        std::string (*make)(int);
        int levels;
        bool readable;
    };
    // Depth 512 must read whole and 513 must not; the far deeper cases check that refusal still
    // holds far beyond the limit.
    const Case cases[] = {
        {"XML", nestedXML, 512, true},        {"XML", nestedXML, 513, false},
        {"XML", nestedXML, 200000, false},    {"binary", nestedBinary, 512, true},
        {"binary", nestedBinary, 513, false}, {"binary", nestedBinary, 100000, false},
        {"text", nestedText, 512, true},      {"text", nestedText, 513, false},
        {"text", nestedText, 200000, false},
    };
    for (const Case& c : cases) {
        std::string bytes = c.make(c.levels);
        objc::Strong<objc_object> read = NSPropertyListFromBytes(bytes);
        // A refused read gives nil, counted as 0; a readable one must report every level, so a
        // reader that cut the nesting short fails too.
        EXPECT_EQ(read ? levelsOf(read) : 0, c.readable ? c.levels : 0) << c.format << " " << c.levels;
        // The tree that the store reads in place refuses the same files.
        EXPECT_EQ(static_cast<bool>(Foundation::PropertyListTree::fromBytes(bytes).root()), c.readable)
            << c.format << " " << c.levels;
    }
}

// Only depth is limited: many containers side by side, empty or not, read
// whole in every format.
TEST_F(PropertyListLimits, ContainersSideBySideAreNoNesting) {
    // Containers sit side by side: empties alternates an empty dict and array, pairs puts an empty
    // dict in each array, and the text adds two per round, so no depth goes past three.
    std::string empties = "<plist version=\"1.0\"><array>", pairs = empties, text = "(";
    objc::Strong<NSMutableArray> objects = NSMutableArrayWithObjects({});
    for (int i = 0; i < 1000; ++i) {
        empties += i % 2 ? "<array/>" : "<dict/>";
        pairs += "<array><dict></dict></array>";
        text += "(), {}, ";
        msg<void>(objects, "addObject:"_sel, NSArrayWithObjects({NSDictionaryWithEntries({}).get()}).get());
    }
    // The text file ends with a trailing comma before its closing parenthesis, and the binary file
    // comes from the writer, which becomes an empty string if writing fails.
    const std::pair<std::string, NSUInteger> files[] = {
        {empties + "</array></plist>", 1000},
        {pairs + "</array></plist>", 1000},
        {text + ")", 2000},
        {NSPropertyListToBytes(objects, NSPropertyListBinaryFormat_v1_0).value_or(""), 1000},
    };
    for (const auto& [bytes, count] : files)
        EXPECT_EQ(msg<NSUInteger>(NSPropertyListFromBytes(bytes), "count"_sel), count) << bytes.substr(0, 40);
}

TEST_F(PropertyListLimits, NestingBeyondTheLimitIsNotWritten) {
    for (NSPropertyListFormat format : {NSPropertyListXMLFormat_v1_0, NSPropertyListBinaryFormat_v1_0}) {
        // At the limit the writer succeeds and all 512 levels read back; one deeper, it returns
        // nullopt rather than writing a cut list.
        std::optional<std::string> bytes = NSPropertyListToBytes(nestedArrays(512), format);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(levelsOf(NSPropertyListFromBytes(*bytes)), 512);
        EXPECT_FALSE(NSPropertyListToBytes(nestedArrays(513), format));
    }
}

// A dictionary whose UTF-16 key "\u00e9\0" is mapped to "x".
const std::string nulKeyBinary(
    "bplist00\xd1\x01\x02\x62\x00\xe9\x00\x00\x51\x78\x08\x0b\x10\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00"
    "\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x12",
    53);

// A key may hold U+0000 in every format: it is read whole, and written so
// that it reads back the same.
TEST_F(PropertyListLimits, AKeyHoldingNulIsCarriedWhole) {
    const std::string key("a\0b", 3);
    static constexpr char xml[] =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a\0b</key><string>x</string></dict></plist>";
    static constexpr char cdata[] = "<plist><dict><key><![CDATA[a\0b]]></key><string>x</string></dict></plist>";
    // Built with sizeof minus one rather than from a C string, which would stop at the NUL inside
    // the key; the text form spells that NUL as an octal escape.
    const std::string files[] = {
        std::string(xml, sizeof xml - 1),
        std::string(cdata, sizeof cdata - 1),
        "{ \"a\\000b\" = x; }",
    };
    for (const std::string& bytes : files) {
        objc::Strong<objc_object> read = NSPropertyListFromBytes(bytes);
        EXPECT_TRUE(NSStringEquals(msg(read, "objectForKey:"_sel, NSStringFromStd(key).get()), "x")) << bytes;
    }
    objc::Strong<objc_object> binary = NSPropertyListFromBytes(nulKeyBinary);
    // The binary key is looked up in its UTF-8 form.
    EXPECT_TRUE(
        NSStringEquals(msg(binary, "objectForKey:"_sel, NSStringFromStd(std::string("\xC3\xA9\0", 3)).get()), "x"));
    // Writing the key in either format and reading it again must keep the NUL.
    for (NSPropertyListFormat format : {NSPropertyListXMLFormat_v1_0, NSPropertyListBinaryFormat_v1_0}) {
        std::optional<std::string> bytes =
            NSPropertyListToBytes(NSDictionaryWithEntries({{NSStringFromStd(key), "x"_ns}}), format);
        ASSERT_TRUE(bytes) << format;
        objc::Strong<objc_object> read = NSPropertyListFromBytes(*bytes);
        EXPECT_TRUE(NSStringEquals(msg(read, "objectForKey:"_sel, NSStringFromStd(key).get()), "x")) << format;
    }
}

// Values that only a string with U+0000 in XML carries: read back whole.
TEST_F(PropertyListLimits, StringsHoldingNulSurviveXML) {
    // Fourteen bytes with a CR LF pair, a NUL and the XML-special <, > and &, each of which must
    // survive the writer's escaping unchanged.
    std::string text("line\r\n\0<tail>&", 14);
    std::optional<std::string> bytes =
        NSPropertyListToBytes(NSArrayWithObjects({NSStringFromStd(text).get()}), NSPropertyListXMLFormat_v1_0);
    ASSERT_TRUE(bytes);
    objc::Strong<objc_object> read = NSPropertyListFromBytes(*bytes);
    EXPECT_EQ(StdStringFromNSString(msg(read, "lastObject"_sel)), text);
}

}  // namespace
