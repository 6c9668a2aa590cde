// Text encodings met in property-list files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

void appendUTF8(std::string& out, char32_t codePoint);

// UTF-16 text as UTF-8 (a byte-order mark stays a character); none when it
// holds an unpaired surrogate or an odd last byte, which UTF-8 cannot carry.
std::optional<std::string> decodeUTF16Text(std::string_view bytes, bool bigEndian);

// Whether text is UTF-16, and then whether big-endian: by its byte-order
// mark, or by a zero byte among the first two.
std::optional<bool> utf16ByteOrder(std::string_view bytes);

// Whether `text` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool isWellFormedUTF8(std::string_view text);

// `text` with each byte that starts no well-formed sequence replaced by
// U+FFFD.
std::string replacingMalformedUTF8(std::string_view text);

enum class TextEncoding { unspecified, utf8, utf16, latin1, windows1252 };

// The encoding that an XML document's declaration names (unspecified
// without a declaration or without its encoding); none for an encoding
// that is not read.
std::optional<TextEncoding> xmlDeclaredEncoding(std::string_view xml);

// ISO-8859-1 or Windows-1252 text as UTF-8.
std::string decodeSingleByte(std::string_view bytes, TextEncoding encoding);

}  // namespace Foundation
