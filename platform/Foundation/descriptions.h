// Descriptions of collections in the phone's style: nested collections
// indented by four spaces per level, strings quoted where needed.
#pragma once

#include <objc/objc.h>

#include <string>

namespace Foundation {

std::string describeInCollection(id object, int level);
std::string describeArray(id array, int level);
std::string describeDictionary(id dictionary, int level);

}  // namespace Foundation
