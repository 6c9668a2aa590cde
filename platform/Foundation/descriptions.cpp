/*
 * Builds the text of arrays and dictionaries by recursion: each element is described one level
 * deeper, collections by these functions, strings quoted as needed and anything else by its own
 * description.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <Foundation/descriptions.h>
#include <objc/message.h>

#include <cctype>

namespace Foundation {

namespace {

std::string indent(int level) {
    // Level 2 gives eight spaces.
    return std::string(static_cast<size_t>(level) * 4, ' ');
}

std::string quotedIfNeeded(const std::string& text) {
    // Only a non-empty run of letters, digits and underscores stays bare: abc_1 stays as it is,
    // while a b comes out as "a b".
    bool plain = !text.empty();
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '_') plain = false;
    if (plain) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string describeInCollection(id object, int level) {
    if (NSIsArray(object)) return describeArray(object, level);
    if (NSIsDictionary(object)) return describeDictionary(object, level);
    if (NSIsString(object)) return quotedIfNeeded(StdStringFromNSString(object));
    // The pool releases the autoreleased description once its text has been copied out.
    objc::AutoreleasePool pool;
    return StdStringFromNSString(msg<NSString*>(object, "description"_sel));
}

std::string describeArray(id array, int level) {
    std::vector<objc::Strong<objc_object>> elements = NSArrayElements(array);
    std::string text = "(\n";
    for (size_t i = 0; i < elements.size(); ++i) {
        text += indent(level + 1) + describeInCollection(elements[i], level + 1);
        // Commas separate elements, with none after the last: two elements at level 0 give "(\n
        // a,\n    b\n)".
        text += i + 1 < elements.size() ? ",\n" : "\n";
    }
    return text + indent(level) + ")";
}

std::string describeDictionary(id dictionary, int level) {
    std::string text = "{\n";
    for (const auto& [key, value] : NSDictionaryEntries(dictionary))
        text += indent(level + 1) + describeInCollection(key, level + 1) + " = " +
                describeInCollection(value, level + 1) + ";\n";
    return text + indent(level) + "}";
}

}  // namespace Foundation
