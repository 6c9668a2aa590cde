// Dates as XML property lists spell them: "2001-01-01T00:00:00Z", whole
// seconds in UTC, any year from 1000 to 9999 (libplist
// writes no other year so that it reads again).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

// The text of the whole second at or before the date (seconds since the
// reference date); none for a date outside the years 1000 to 9999.
std::optional<std::string> propertyListDateText(double sinceReferenceDate);

// Seconds since the reference date; none for text of another form.
std::optional<double> propertyListDateFromText(std::string_view text);

}  // namespace Foundation
