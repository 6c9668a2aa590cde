/*
 * Decides whether an object about to be written carries over into a property list, and as which
 * type. Strings, numbers, dates and data are checked first and are taken at any depth. UIDs and
 * containers are refused from propertyListMaximumNesting on, as are dictionaries with a non-string
 * key or whose single entry readsAsUID would take for a UID. writableReal gives every NaN a single
 * form.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/property_list_dates.h>
#include <Foundation/property_list_limits.h>
#include <Foundation/property_list_writable.h>

#include <cmath>
#include <limits>

#include <algorithm>

namespace Foundation {

namespace {

std::optional<PropertyListType> numberType(NSNumberKind kind) {
    switch (kind) {
    case NSNumberKind::Boolean: return PropertyListType::boolean;
    case NSNumberKind::Integer:
    case NSNumberKind::Unsigned: return PropertyListType::integer;
    case NSNumberKind::Real: return PropertyListType::real;
    }
    // Reached only for a kind outside the listed ones.
    return std::nullopt;
}

bool readsAsUID(const NSDictionary* dictionary) {
    // Makes the same test xmlSpelledUID makes while reading: one entry, keyed "CF$UID", holding an
    // unsigned or non-negative integer. Such a dictionary would come back as a UID.
    if (dictionary->entries.size() != 1) return false;
    const NSDictionary::Entry& entry = dictionary->entries.front();
    if (!NSStringEquals(entry.key, "CF$UID")) return false;
    std::optional<NSNumberKind> kind = NSNumberKindOf(entry.value);
    return kind == NSNumberKind::Unsigned ||
           (kind == NSNumberKind::Integer && static_cast<const NSNumber*>(entry.value.get())->integer >= 0);
}

}  // namespace

std::optional<PropertyListType> writablePropertyListType(id object, int depth) {
    if (!object) return std::nullopt;
    if (NSIsString(object)) return PropertyListType::string;
    if (std::optional<NSNumberKind> kind = NSNumberKindOf(object)) return numberType(*kind);
    if (NSIsDate(object)) {
        if (!propertyListDateText(NSDateTimeIntervalSinceReferenceDate(object))) return std::nullopt;
        return PropertyListType::date;
    }
    if (NSIsData(object)) return PropertyListType::data;
    // This check comes after the scalar types, so those are accepted at any depth.
    if (depth >= propertyListMaximumNesting) return std::nullopt;
    if (NSIsKeyedArchiverUID(object)) return PropertyListType::uid;
    if (NSIsArray(object)) return PropertyListType::array;
    if (NSIsDictionary(object)) {
        const auto* dictionary = static_cast<const NSDictionary*>(object);
        if (!std::all_of(dictionary->entries.begin(), dictionary->entries.end(),
                         [](const NSDictionary::Entry& entry) { return NSIsString(entry.key); }) ||
            readsAsUID(dictionary))
            return std::nullopt;
        return PropertyListType::dictionary;
    }
    return std::nullopt;
}

double writableReal(double value) {
    // Any NaN becomes the quiet NaN, dropping its sign and payload.
    return std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : value;
}

}  // namespace Foundation
