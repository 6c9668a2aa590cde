/*
 * Reads a scenario file into lines and turns each line into a ScenarioStep. readScenarioLines
 * opens without blocking, accepts only a regular file and splits its text on newlines. parseStep
 * skips blank and '#' lines, fills each "${name}" from the given values, takes the first word as
 * the addressee and hands the rest to steps::readStep. Every failure in a line becomes a
 * ScenarioError with the file and line number.
 */
#include "device/scenario.h"

#include <device/file_io.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace sim {

namespace {

// Copies the line, replacing each "${name}" from left to right; the search goes on after the
// closing brace, so a value's own text is never scanned again. Example: with volume=0.3, "clock
// volume ${volume}" becomes "clock volume 0.3".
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
        // The first '}' after the opening ends the name, so "${a${b}}" looks up "a${b".
        size_t close = line.find('}', open);
        if (close == std::string::npos)
            throw ScenarioError(file, number, "\"" + line.substr(open) + "\" has no closing \"}\"");
        std::string name = line.substr(open + 2, close - open - 2);
        auto value = values.find(name);
        if (value == values.end()) {
            std::string known;
            // The message lists every known name, in the map's sorted order.
            for (const auto& [key, ignored] : values) known += (known.empty() ? "${" : ", ${") + key + "}";
            throw ScenarioError(file, number, "unknown value \"${" + name + "}\"; expected one of " + known);
        }
        out += value->second;
        at = close + 1;
    }
    return out;
}

}  // namespace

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
    // A last line without a newline is still kept, and a final newline adds no empty line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::optional<ScenarioStep> parseStep(const std::string& file, int number, const std::string& rawLine,
                                      const std::map<std::string, std::string>& values) {
    // Leading spaces, tabs and carriage returns are skipped, so an indented '#' still marks a
    // comment.
    size_t first = rawLine.find_first_not_of(" \t\r");
    if (first == std::string::npos || rawLine[first] == '#') return std::nullopt;
    std::string line = substituted(file, number, rawLine.substr(first), values);

    std::istringstream words(line);
    std::string addressee;
    words >> addressee;
    std::optional<Addressee> to = steps::addresseeNamed(addressee);
    if (!to)
        throw ScenarioError(file, number,
                            "\"" + addressee + "\" is no app of the phone; expected clock, settings, shell or device");
    std::string rest;
    // Everything after the addressee and the whitespace that follows it goes to readStep as one
    // text.
    std::getline(words >> std::ws, rest);
    try {
        return ScenarioStep{number, *to, steps::readStep(*to, rest, steps::Reach::Scenario)};
    } catch (const steps::StepError& error) {
        throw ScenarioError(file, number, error.what());
    }
}

}  // namespace sim
