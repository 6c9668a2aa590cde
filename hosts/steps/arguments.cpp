/*
 * Decides whether a word fits each argument kind, names the kinds for messages and help, and reads
 * their values. The value readers parse again and give 0 or false for a word that does not fit, so
 * they rely on fits() having passed first.
 */
#include "steps/arguments.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace steps {

namespace {

std::optional<double> parseNumber(const std::string& word) {
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    // The empty check is needed because strtod leaves `end` at the terminator on "", which would
    // otherwise read as 0. "1.5x" fails on `end`; "inf" and "nan" fail as not finite.
    if (word.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> parseTimeOfDay(const std::string& word) {
    unsigned hour = 0, minute = 0;
    char extra = 0;
    // Exactly five characters and two fields: "07:30" gives 27000; "7:30" is too short; "07:3x"
    // reads a third field and fails; "24:00" is out of range.
    if (word.size() != 5 || std::sscanf(word.c_str(), "%2u:%2u%c", &hour, &minute, &extra) != 2 || hour > 23 ||
        minute > 59)
        return std::nullopt;
    return hour * 3600.0 + minute * 60.0;
}

std::optional<double> parseDuration(const std::string& word) {
    if (word.size() < 2) return std::nullopt;
    // The last character gives the unit: "90s" is 90, "2m" is 120, "1.5h" is 5400; "49h" exceeds
    // the 48-hour limit, and any other unit letter fails.
    double unit = word.back() == 's' ? 1 : word.back() == 'm' ? 60 : word.back() == 'h' ? 3600 : 0;
    std::optional<double> amount = parseNumber(word.substr(0, word.size() - 1));
    if (unit == 0 || !amount || *amount < 0 || *amount * unit > longestDuration) return std::nullopt;
    return *amount * unit;
}

// The last word, and what comes before it.
std::pair<std::string, std::string> splitLast(const std::string& word) {
    // "Wi-Fi on" gives {"Wi-Fi", "on"}; a word with no space comes back whole as the first part
    // with an empty last word, so "on" alone does not fit SwitchText.
    size_t space = word.rfind(' ');
    if (space == std::string::npos) return {word, ""};
    return {word.substr(0, space), word.substr(space + 1)};
}

}  // namespace

bool fits(Argument kind, const std::string& word) {
    switch (kind) {
    case Argument::Seconds: {
        std::optional<double> value = parseNumber(word);
        return value && *value >= 0;
    }
    case Argument::Volume: {
        std::optional<double> value = parseNumber(word);
        return value && *value >= 0 && *value <= 1;
    }
    case Argument::OnOff: return word == "on" || word == "off";
    case Argument::Ringer: return word == "on" || word == "muted";
    case Argument::Row: {
        char* end = nullptr;
        long value = std::strtol(word.c_str(), &end, 10);
        // Whole numbers from 1 to 1000 only: "0" and "12a" fail.
        return !word.empty() && *end == '\0' && value >= 1 && value <= 1000;
    }
    case Argument::TimeOfDay: return parseTimeOfDay(word).has_value();
    case Argument::Duration: return parseDuration(word).has_value();
    case Argument::Text: return !word.empty();
    case Argument::SwitchText: return fits(Argument::OnOff, splitLast(word).second);
    case Argument::SendCancel: return word == "send" || word == "cancel";
    case Argument::Direction: return word == "down" || word == "up";
    case Argument::AdNetwork: return word == "fail" || word == "load";
    case Argument::MailAccount: return word == "none" || word == "set-up";
    }
    // Reached only for a value outside the enumeration.
    return false;
}

std::string expectation(Argument kind) {
    switch (kind) {
    case Argument::Seconds: return "a time of day in seconds";
    case Argument::Volume: return "a volume from 0.0 to 1.0";
    case Argument::OnOff: return "on or off";
    case Argument::Ringer: return "on or muted";
    case Argument::Row: return "a row number, from 1";
    case Argument::TimeOfDay: return "a time of day such as 07:30";
    case Argument::Duration: return "a duration such as 5s, 2m or 1h, up to 48h";
    case Argument::Text: return "a text";
    case Argument::SwitchText: return "a row's text, then on or off";
    case Argument::SendCancel: return "send or cancel";
    case Argument::Direction: return "down or up";
    case Argument::AdNetwork: return "fail or load";
    case Argument::MailAccount: return "none or set-up";
    }
    return "";
}

std::string placeholder(Argument kind) {
    switch (kind) {
    case Argument::Seconds: return "SECONDS";
    case Argument::Volume: return "VOLUME";
    case Argument::OnOff: return "on|off";
    case Argument::Ringer: return "on|muted";
    case Argument::Row: return "ROW";
    case Argument::TimeOfDay: return "HH:MM";
    case Argument::Duration: return "DURATION";
    case Argument::Text: return "TEXT";
    case Argument::SwitchText: return "TEXT on|off";
    case Argument::SendCancel: return "send|cancel";
    case Argument::Direction: return "down|up";
    case Argument::AdNetwork: return "fail|load";
    case Argument::MailAccount: return "none|set-up";
    }
    return "";
}

double number(const std::string& word) {
    // 0 for a word that does not parse.
    return parseNumber(word).value_or(0);
}

long rowNumber(const std::string& word) {
    // Reads leading digits without checking; fits() has already limited the word to 1 to 1000.
    return std::strtol(word.c_str(), nullptr, 10);
}

bool isOn(const std::string& word) {
    return word == "on";
}

bool isMuted(const std::string& word) {
    return word == "muted";
}

bool isSend(const std::string& word) {
    return word == "send";
}

bool isDown(const std::string& word) {
    return word == "down";
}

bool adsFail(const std::string& word) {
    return word == "fail";
}

bool hasNoMailAccount(const std::string& word) {
    return word == "none";
}

double secondsOfDay(const std::string& word) {
    // A word that does not fit reads as 0, the same as "00:00".
    return parseTimeOfDay(word).value_or(0);
}

double durationSeconds(const std::string& word) {
    return parseDuration(word).value_or(0);
}

std::pair<std::string, bool> switchedRow(const std::string& word) {
    // Only "on" counts as on; any other last word reads as off.
    auto [text, state] = splitLast(word);
    return {text, isOn(state)};
}

}  // namespace steps
