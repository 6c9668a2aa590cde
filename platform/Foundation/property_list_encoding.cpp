/*
 * Turns the encodings that property-list files come in into UTF-8, and checks or repairs UTF-8
 * itself. Every decoder builds its output through appendUTF8, which writes any surrogate or value
 * above U+10FFFF as U+FFFD. wellFormedSequenceLength is the one validation rule shared by the
 * checking and repairing functions. xmlDeclaredEncoding and utf16ByteOrder only detect an
 * encoding; the caller picks the decoder from their answers.
 */
#include <Foundation/property_list_encoding.h>

namespace Foundation {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

void appendUTF8(std::string& out, char32_t c) {
    // Invalid scalar values are not encoded as such; U+D800, for instance, comes out as the three
    // bytes of U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 takes two bytes: 0xC0 | 0x3 and 0x80 | 0x29, giving C3 A9.
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// The length of the well-formed UTF-8 sequence that `text` starts with; 0
// when it starts none.
size_t wellFormedSequenceLength(std::string_view text) {
    // `text` must be non-empty; both callers pass a suffix that starts inside the string.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, and leads from 0xF5 up would exceed
    // U+10FFFF, so those bytes start nothing.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // Only the second byte's range depends on the lead. For E0 80 80 the second byte is below
    // 0xA0, so the sequence is refused.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

bool isWellFormedUTF8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        // ASCII bytes are stepped over here without the general check.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t length = wellFormedSequenceLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string replacingMalformedUTF8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = wellFormedSequenceLength(text.substr(i));
        // One U+FFFD is written per rejected byte, and the next byte is then tried afresh: a
        // cut-short E2 82 yields two U+FFFD.
        if (length == 0) {
            appendUTF8(out, replacementCharacter);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::optional<std::string> decodeUTF16Text(std::string_view bytes, bool bigEndian) {
    // An odd trailing byte cannot form a unit.
    if (bytes.size() % 2 != 0) return std::nullopt;
    auto unitAt = [&](size_t i) -> char32_t {
        auto first = static_cast<unsigned char>(bytes[i]);
        auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        // A low surrogate is valid only right after a high one, and that case consumes it below.
        if (isLowSurrogate(unit)) return std::nullopt;
        if (isHighSurrogate(unit)) {
            // Four bytes must remain from i. For D83D then DE00, the pair combines to 0x10000 +
            // (0x3D << 10) + 0x200 = U+1F600.
            if (i + 3 >= bytes.size() || !isLowSurrogate(unitAt(i + 2))) return std::nullopt;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        }
        appendUTF8(out, unit);
    }
    return out;
}

std::optional<bool> utf16ByteOrder(std::string_view bytes) {
    if (bytes.starts_with("\xFE\xFF")) return true;
    if (bytes.starts_with("\xFF\xFE")) return false;
    // Without a mark, text that starts with an ASCII character has exactly one zero byte among the
    // first two. A zero first means big-endian and a zero second means little-endian; two zeros or
    // none give no answer.
    if (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0')) return bytes[0] == '\0';
    return std::nullopt;
}

namespace {

bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only `text` is folded to lower case, so each name it is compared with must be given in
        // lower case.
        char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// Windows-1252's characters at 0x80 to 0x9F; its five unassigned codes are
// read as the C1 controls that ISO-8859-1 has there.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::optional<TextEncoding> xmlDeclaredEncoding(std::string_view xml) {
    if (!xml.starts_with("<?xml")) return TextEncoding::unspecified;
    // Without a ?> the whole input is searched.
    std::string_view declaration = xml.substr(0, xml.find("?>"));
    size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) return TextEncoding::unspecified;
    size_t quote = declaration.find_first_of("\"'", name);
    // An encoding attribute with no quoted value makes the declaration unreadable, which is not
    // the same as having no encoding.
    if (quote == std::string_view::npos) return std::nullopt;
    // The value ends at the same quote character it opened with.
    size_t close = declaration.find(declaration[quote], quote + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view encoding = declaration.substr(quote + 1, close - quote - 1);
    for (std::string_view utf8 : {"utf-8", "utf8", "us-ascii", "ascii"})
        if (equalsIgnoringCase(encoding, utf8)) return TextEncoding::utf8;
    for (std::string_view utf16 : {"utf-16", "utf-16be", "utf-16le", "utf16"})
        if (equalsIgnoringCase(encoding, utf16)) return TextEncoding::utf16;
    for (std::string_view latin1 : {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1"})
        if (equalsIgnoringCase(encoding, latin1)) return TextEncoding::latin1;
    for (std::string_view windows : {"windows-1252", "cp1252", "x-cp1252"})
        if (equalsIgnoringCase(encoding, windows)) return TextEncoding::windows1252;
    // Any other named encoding is reported as one that is not read.
    return std::nullopt;
}

std::string decodeSingleByte(std::string_view bytes, TextEncoding encoding) {
    std::string out;
    // Bytes from 0x80 up take two UTF-8 bytes, so some growth is allowed for.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        char32_t code = byte;
        // Every byte outside 0x80 to 0x9F, and every byte under any other encoding, is its own
        // code point, as in ISO-8859-1.
        if (encoding == TextEncoding::windows1252 && byte >= 0x80 && byte < 0xA0) code = windows1252High[byte - 0x80];
        appendUTF8(out, code);
    }
    return out;
}

}  // namespace Foundation
