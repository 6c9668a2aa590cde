// Text encodings met in property-list files.
#pragma once

#include <string>
#include <string_view>

namespace Foundation {

void appendUTF8(std::string& out, char32_t codePoint);

// UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD and an odd last
// byte is dropped.
std::string decodeUTF16(std::string_view bytes, bool bigEndian);

// The bytes as UTF-8 without a byte-order mark: UTF-16 (with a mark, or
// recognised by a zero byte among the first two) is decoded into `decoded`.
// Anything else comes back unchanged.
std::string_view propertyListUTF8(std::string_view bytes, std::string& decoded);

}  // namespace Foundation
