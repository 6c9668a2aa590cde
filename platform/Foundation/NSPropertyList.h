// Property lists: strings, numbers, data, dates, UIDs, arrays and
// dictionaries, read from and written to bytes and files.
//
// Reading takes XML (in UTF-8, UTF-16 or the single-byte encoding its
// declaration names) and binary property lists, and the text format,
// including string tables without outer braces ("KEY" = "value";), which
// read as a dictionary. Writing makes XML or binary. Everything goes through
// one reading (property_list_tree.h): what is read can be written back
// unchanged in either format, and what could not be is refused whole, never
// cut: a property list nested deeper than 512 arrays and dictionaries, a
// date that is not a whole second of the years 1 to 9999, text that is not
// well-formed in its encoding.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <optional>
#include <string>
#include <string_view>

using NSPropertyListFormat = NSUInteger;
inline constexpr NSPropertyListFormat NSPropertyListOpenStepFormat = 1;
inline constexpr NSPropertyListFormat NSPropertyListXMLFormat_v1_0 = 100;
inline constexpr NSPropertyListFormat NSPropertyListBinaryFormat_v1_0 = 200;

using NSPropertyListReadOptions = NSUInteger;
inline constexpr NSPropertyListReadOptions NSPropertyListImmutable = 0;
inline constexpr NSPropertyListReadOptions NSPropertyListMutableContainers = 1;
// Strings stay immutable: mutable strings are not part of this platform.
inline constexpr NSPropertyListReadOptions NSPropertyListMutableContainersAndLeaves = 2;

// The property list that `bytes` hold; nil when they hold none. `format`,
// when given, receives the format that was read.
objc::Strong<objc_object> NSPropertyListFromBytes(std::string_view bytes,
                                                  NSPropertyListReadOptions options = NSPropertyListImmutable,
                                                  NSPropertyListFormat* format = nullptr);

// None when `propertyList` holds anything but property-list objects (or a
// dictionary key that is no string), or for a format that cannot be written.
std::optional<std::string> NSPropertyListToBytes(id propertyList, NSPropertyListFormat format);

// The property list in the file at a phone path; nil when the file is
// missing or holds none.
objc::Strong<objc_object> NSPropertyListFromFile(std::string_view phonePath);

// Writes XML to the file at a phone path; false on any failure, in which
// case an atomic write leaves the old file as it was.
bool NSPropertyListWriteToFile(id propertyList, std::string_view phonePath, bool atomically);
