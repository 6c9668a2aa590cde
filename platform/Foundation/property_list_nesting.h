// How deep property lists may nest, and the check that XML is safe to hand
// to libplist, whose reader and whose freeing of a tree recurse once per
// level and have no bound of their own.
#pragma once

#include <string_view>

namespace Foundation {

// Arrays and dictionaries inside one another, the outermost counted: far
// above any real settings file, string table or filter, far below what
// exhausts a thread's stack. A deeper property list is neither read nor
// written.
inline constexpr int propertyListMaximumNesting = 512;

// Whether libplist may be given the XML property list in `utf8`: it nests
// no deeper than the limit and no key holds U+0000 (which libplist cannot
// hand out). One pass over the bytes that counts every tag that may open
// an array or a dictionary, so that it never counts less than libplist
// nests.
bool xmlPropertyListIsSafeToParse(std::string_view utf8);

}  // namespace Foundation
