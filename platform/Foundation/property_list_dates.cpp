/*
 * Converts between seconds since 2001-01-01T00:00:00Z and the fixed 20-character UTC text of
 * property-list dates. Both directions go through a count of days since 1970-01-01. daysFromCivil
 * and civilFromDays map calendar dates to and from that count, and referenceDay shifts it to the
 * 2001 epoch. Text is written only for whole seconds in years 1 to 9999. Text is read only when
 * every field names a real day and time.
 */
#include <Foundation/property_list_dates.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Foundation {

namespace {

constexpr int64_t secondsPerDay = 86400;
constexpr int64_t referenceDay = 11323;  // 2001-01-01, in days since 1970-01-01

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) {
    // Counting years from March puts the leap day at the end of a year, so January and February
    // belong to the year before: 2001-01-01 is worked as part of year 2000.
    year -= month <= 2;
    // Rounds toward minus infinity so that years before 0 fall in the previous 400-year era rather
    // than era 0.
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Months are shifted so March is 0 and February 11; (153 × m + 2) / 5 is the number of days
    // before month m in that order, e.g. 306 for January (m = 10).
    unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Trace for 2001-01-01: era 5, yearOfEra 0, dayOfYear 306, so 5 × 146097 + 306 − 719468 =
    // 11323, which is referenceDay.
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month, day;
};

// Inverse of daysFromCivil: 11323 gives back 2001-01-01, with the year raised by one again for
// January and February.
Civil civilFromDays(int64_t days) {
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    unsigned shifted = (5 * dayOfYear + 2) / 153;
    unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    return {static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

// Gregorian leap rule: 2000 and 2024 give February 29 days, 1900 gives 28. `month` must be 1 to 12
// to index the table.
unsigned daysInMonth(unsigned year, unsigned month) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : days[month - 1];
}

// Reads `count` decimal digits starting at `at`; the caller must keep them inside `text`. Answers
// false at the first non-digit, leaving `value` partly built.
bool digits(std::string_view text, size_t at, size_t count, unsigned& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<std::string> propertyListDateText(double sinceReferenceDate) {
    // Years 1 to 9999 lie well inside ±2^39 seconds.
    if (!(std::abs(sinceReferenceDate) < 0x1p39) || sinceReferenceDate != std::floor(sinceReferenceDate))
        return std::nullopt;
    // The negated comparison also turns away NaN, and the floor test turns away fractions, so this
    // cast is exact.
    auto seconds = static_cast<int64_t>(sinceReferenceDate);
    // Floor division: −1 second gives day 11322 and inDay 86399, that is 2000-12-31T23:59:59Z;
    // plain truncation would give day 11323 and a negative time of day.
    int64_t days = referenceDay + (seconds >= 0 ? seconds / secondsPerDay : -((-seconds - 1) / secondsPerDay) - 1);
    int64_t inDay = seconds - (days - referenceDay) * secondsPerDay;
    Civil date = civilFromDays(days);
    // Outside these years the four-digit year field would widen or take a sign, and the text would
    // leave the fixed form.
    if (date.year < 1 || date.year > 9999) return std::nullopt;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year), date.month,
                  date.day, static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                  static_cast<int>(inDay % 60));
    return std::string(text);
}

std::optional<double> propertyListDateFromText(std::string_view text) {
    // The fixed layout is checked first, so the digit reads below stay within the 20 characters.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    unsigned year, month, day, hour, minute, second;
    if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day) ||
        !digits(text, 11, 2, hour) || !digits(text, 14, 2, minute) || !digits(text, 17, 2, second))
        return std::nullopt;
    // Days and times that do not exist, such as 2001-02-29 or 24:00:00, are refused rather than
    // rolled into the next day.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    int64_t days = daysFromCivil(year, month, day) - referenceDay;
    // For example, 2001-01-02T00:00:01Z gives 1 day × 86400 + 1 = 86401.
    return static_cast<double>(days * secondsPerDay + hour * 3600 + minute * 60 + second);
}

}  // namespace Foundation
