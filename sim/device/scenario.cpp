#include "device/scenario.h"

#include "device/time_of_day.h"

#include <device/file_io.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace sim {

namespace {

// What an argument must look like, in the words of the error message.
enum class Kind { Volume, OnOff, Ringer, Row, TimeOfDay, Duration, Text, SwitchText, SendCancel, Direction };

struct Command {
    Addressee to;
    const char* name;
    std::vector<Kind> arguments;  // Text and SwitchText take the rest of the line
};

const Command commands[] = {
    {Addressee::Device, "time-passes", {Kind::Duration}},
    {Addressee::Device, "alarm", {Kind::TimeOfDay, Kind::Text}},
    {Addressee::Device, "show-settings", {}},
    {Addressee::Shell, "alarm-fires", {Kind::TimeOfDay}},
    {Addressee::Shell, "ringer", {Kind::Ringer}},
    {Addressee::Shell, "dismiss", {}},
    {Addressee::Shell, "snooze", {}},
    {Addressee::Shell, "show-ringtone-volume", {}},
    {Addressee::Clock, "show", {}},
    {Addressee::Clock, "open-alarm", {Kind::Row}},
    {Addressee::Clock, "volume", {Kind::Volume}},
    {Addressee::Clock, "vibrate-with-ringer", {Kind::OnOff}},
    {Addressee::Clock, "vibrate-when-muted", {Kind::OnOff}},
    {Addressee::Clock, "done", {}},
    {Addressee::Clock, "cancel", {}},
    {Addressee::Clock, "close-ad", {}},
    {Addressee::Clock, "tap", {Kind::Text}},
    {Addressee::Clock, "alarm-time", {Kind::TimeOfDay}},
    {Addressee::Clock, "scroll", {Kind::Direction}},
    {Addressee::Clock, "edit", {}},
    {Addressee::Clock, "add", {}},
    {Addressee::Clock, "select", {Kind::Row}},
    {Addressee::Clock, "select-all", {}},
    {Addressee::Clock, "edit-all", {}},
    {Addressee::Clock, "remove-all", {}},
    {Addressee::Clock, "alert", {Kind::Text}},
    {Addressee::Clock, "toggle-all", {}},
    {Addressee::Clock, "switch", {Kind::Row, Kind::OnOff}},
    {Addressee::Settings, "show", {}},
    {Addressee::Settings, "open", {Kind::Text}},
    {Addressee::Settings, "tap", {Kind::Text}},
    {Addressee::Settings, "switch", {Kind::SwitchText}},
    {Addressee::Settings, "back", {}},
    {Addressee::Settings, "mail", {Kind::SendCancel}},
};

const std::pair<const char*, Addressee> addressees[] = {
    {"device", Addressee::Device}, {"shell", Addressee::Shell},
    {"clock", Addressee::Clock},   {"settings", Addressee::Settings},
};

std::string expectation(Kind kind) {
    switch (kind) {
    case Kind::Volume: return "a volume from 0.0 to 1.0";
    case Kind::OnOff: return "on or off";
    case Kind::Ringer: return "on or muted";
    case Kind::Row: return "a row number, from 1";
    case Kind::TimeOfDay: return "a time of day such as 07:30";
    case Kind::Duration: return "a duration such as 5s, 2m or 1h, up to 48h";
    case Kind::Text: return "a text";
    case Kind::SwitchText: return "a row's text, then on or off";
    case Kind::SendCancel: return "send or cancel";
    case Kind::Direction: return "down or up";
    }
    return "";
}

bool fits(Kind kind, const std::string& word) {
    char* end = nullptr;
    switch (kind) {
    case Kind::Volume: {
        double value = std::strtod(word.c_str(), &end);
        return !word.empty() && *end == '\0' && std::isfinite(value) && value >= 0 && value <= 1;
    }
    case Kind::OnOff: return word == "on" || word == "off";
    case Kind::Ringer: return word == "on" || word == "muted";
    case Kind::Row: {
        long value = std::strtol(word.c_str(), &end, 10);
        return !word.empty() && *end == '\0' && value >= 1 && value <= 1000;
    }
    case Kind::TimeOfDay: return parseTimeOfDay(word).has_value();
    case Kind::Duration: return parseDuration(word).has_value();
    case Kind::Text: return !word.empty();
    case Kind::SwitchText: {
        size_t space = word.rfind(' ');
        std::string state = space == std::string::npos ? "" : word.substr(space + 1);
        return state == "on" || state == "off";
    }
    case Kind::SendCancel: return word == "send" || word == "cancel";
    case Kind::Direction: return word == "down" || word == "up";
    }
    return false;
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string substituted(const std::string& file, int number, const std::string& line,
                        const std::map<std::string, std::string>& values) {
    std::string out;
    for (size_t at = 0; at < line.size();) {
        size_t open = line.find("${", at);
        if (open == std::string::npos) {
            out += line.substr(at);
            break;
        }
        out += line.substr(at, open - at);
        size_t close = line.find('}', open);
        if (close == std::string::npos)
            throw ScenarioError(file, number, "\"" + line.substr(open) + "\" has no closing \"}\"");
        std::string name = line.substr(open + 2, close - open - 2);
        auto value = values.find(name);
        if (value == values.end()) {
            std::string known;
            for (const auto& [key, ignored] : values) known += (known.empty() ? "${" : ", ${") + key + "}";
            throw ScenarioError(file, number, "unknown value \"${" + name + "}\"; expected one of " + known);
        }
        out += value->second;
        at = close + 1;
    }
    return out;
}

}  // namespace

std::string addresseeName(Addressee to) {
    for (const auto& [name, addressee] : addressees)
        if (addressee == to) return name;
    return "";
}

std::vector<std::string> readScenarioLines(const std::filesystem::path& file) {
    // Non-blocking, so that a FIFO without a writer is refused rather than waited for.
    device::FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) throw std::runtime_error("cannot read the scenario " + file.string() + ": " + std::strerror(errno));
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw std::runtime_error("the scenario " + file.string() + " is not a regular file");
    std::optional<std::string> text = device::readAll(fd.get());
    if (!text) throw std::runtime_error("cannot read the scenario " + file.string());
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::optional<Step> parseStep(const std::string& file, int number, const std::string& rawLine,
                              const std::map<std::string, std::string>& values) {
    std::string line = trimmed(rawLine);
    if (line.empty() || line.front() == '#') return std::nullopt;
    line = substituted(file, number, line, values);

    std::istringstream words(line);
    std::string addressee, name;
    words >> addressee >> name;
    Step step;
    step.line = number;
    const Addressee* to = nullptr;
    for (const auto& [known, value] : addressees)
        if (addressee == known) to = &value;
    if (!to)
        throw ScenarioError(file, number, "\"" + addressee + "\" is no app of the phone; expected clock, settings, shell or device");
    step.to = *to;

    const Command* command = nullptr;
    std::string offered;
    for (const Command& known : commands) {
        if (known.to != step.to) continue;
        offered += (offered.empty() ? "" : ", ") + std::string(known.name);
        if (name == known.name) command = &known;
    }
    if (!command) {
        std::string what = name.empty() ? "a step" : "no step \"" + name + "\"";
        throw ScenarioError(file, number,
                            (name.empty() ? addressee + " needs a step" : addressee + " has " + what) +
                                "; expected one of " + offered);
    }
    step.command = name;
    std::string rest;
    std::getline(words >> std::ws, rest);
    rest = trimmed(rest);
    std::string where = addressee + " " + name;

    std::istringstream restWords(rest);
    for (Kind kind : command->arguments) {
        std::string word;
        if (kind == Kind::Text || kind == Kind::SwitchText) std::getline(restWords >> std::ws, word);
        else restWords >> word;
        word = trimmed(word);
        if (word.empty()) throw ScenarioError(file, number, where + ": expected " + expectation(kind) + ", got nothing");
        if (!fits(kind, word))
            throw ScenarioError(file, number, where + ": expected " + expectation(kind) + ", not \"" + word + "\"");
        step.arguments.push_back(word);
    }
    std::string extra;
    std::getline(restWords >> std::ws, extra);
    if (!trimmed(extra).empty())
        throw ScenarioError(file, number, where + ": expected nothing more, not \"" + trimmed(extra) + "\"");
    step.text = trimmed(name + " " + rest);
    return step;
}

}  // namespace sim
