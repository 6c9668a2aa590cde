// Text encodings met in property-list files.
#pragma once

#include <string>
#include <string_view>

namespace Foundation {

void appendUTF8(std::string& out, char32_t codePoint);

// UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD and an odd last
// byte is dropped.
std::string decodeUTF16(std::string_view bytes, bool bigEndian);

// Whether `text` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool isWellFormedUTF8(std::string_view text);

// `text` with each byte that starts no well-formed sequence replaced by
// U+FFFD.
std::string replacingMalformedUTF8(std::string_view text);

// The bytes as UTF-8 without a byte-order mark: UTF-16 (with a mark, or
// recognised by a zero byte among the first two) is decoded into `decoded`.
// Anything else comes back unchanged.
std::string_view propertyListUTF8(std::string_view bytes, std::string& decoded);

}  // namespace Foundation
