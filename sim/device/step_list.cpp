/*
 * Builds the help listing of scenario steps from the table of steps, leaving out steps whose reach
 * is not Scenario. Each step's written form (addressee, name, argument placeholders) is followed
 * by its description, wrapped to start at column 30.
 */
#include "device/step_list.h"

#include <steps/arguments.h>
#include <steps/steps.h>

#include <sstream>

namespace sim {

namespace {

constexpr size_t descriptionColumn = 30;
constexpr size_t width = 79;

// `text` in lines that start at `descriptionColumn` and end by `width`.
std::vector<std::string> wrapped(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        // A word goes to a new line once the line, a space and the word would pass column 79; a
        // single word longer than that still gets a line alone.
        if (!line.empty() && descriptionColumn + line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> stepList() {
    std::vector<std::string> lines;
    for (const steps::Definition& step : steps::table()) {
        if (step.reach != steps::Reach::Scenario) continue;
        std::string written = "  " + std::string(steps::addresseeName(step.addressee)) + " " + step.name;
        for (steps::Argument kind : step.arguments) written += " " + steps::placeholder(kind);
        std::vector<std::string> description = wrapped(step.tells);
        // When the written form would leave fewer than two spaces before column 30, it takes a
        // line of its own and the description starts below.
        if (written.size() + 2 > descriptionColumn) {
            lines.push_back(written);
            written.clear();
        }
        for (const std::string& part : description) {
            written.resize(descriptionColumn, ' ');
            lines.push_back(written + part);
            written.clear();
        }
    }
    return lines;
}

}  // namespace sim
