// Dates as XML property lists spell them: "2001-01-01T00:00:00Z", whole
// seconds in UTC, the years 1 to 9999 that four digits carry. A date that
// this form cannot spell (a fraction of a second, another year) is one that
// no property list read or written here holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

// The text of a date given in seconds since the reference date; none for
// a date this form cannot spell.
std::optional<std::string> propertyListDateText(double sinceReferenceDate);

// Seconds since the reference date; none for text of another form or for
// a day or time that does not exist (February 30, 24:00, a 60th second).
std::optional<double> propertyListDateFromText(std::string_view text);

}  // namespace Foundation
