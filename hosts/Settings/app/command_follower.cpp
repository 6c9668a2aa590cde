#include "app/command_follower.h"

#include <Settings/App.h>
#include <dispatch/main_loop.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace sim {

namespace {

std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

std::string rest(std::istringstream& words) {
    std::string text;
    std::getline(words >> std::ws, text);
    return text;
}

void tellPage(const Settings::App& app, std::ostream& out) {
    out << "The page \"" << app.title() << "\" shows:\n";
    std::vector<std::string> footers = app.footers();
    std::vector<std::vector<Settings::Row>> sections = app.rows();
    for (size_t s = 0; s < sections.size(); ++s) {
        for (const Settings::Row& row : sections[s]) {
            out << "  " << row.text;
            if (!row.detail.empty()) out << ": " << row.detail;
            if (row.switchOn) out << (*row.switchOn ? " [on]" : " [off]");
            if (row.checked) out << " (checked)";
            out << "\n";
        }
        if (s < footers.size() && !footers[s].empty()) out << "  -- " << footers[s] << "\n";
    }
}

void answer(std::ostream& out, bool done, const std::string& what) {
    out << (done ? "Done: " : "Not done: ") << what << std::endl;
}

}  // namespace

int followSettingsCommands(std::istream& in, std::ostream& out, Settings::App& app) {
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command.empty()) continue;
        if (command == "quit") return 0;
        if (command == "open") {
            std::string label = rest(words);
            answer(out, app.openPage(label), "open " + label);
        } else if (command == "tap") {
            std::string text = rest(words);
            answer(out, app.tapRow(text), "tap " + text);
        } else if (command == "switch") {
            std::string text = rest(words);
            size_t space = text.rfind(' ');
            std::string state = space == std::string::npos ? "" : text.substr(space + 1);
            bool valid = state == "on" || state == "off";
            answer(out, valid && app.setSwitch(text.substr(0, space), state == "on"), "switch " + text);
        } else if (command == "back") {
            answer(out, app.goBack(), "back");
        } else if (command == "button") {
            std::optional<double> index = number(rest(words));
            answer(out, index && app.pressNavigationButton(static_cast<size_t>(*index)), "button");
        } else if (command == "run") {
            std::optional<double> seconds = number(rest(words));
            if (seconds) dispatch::runFor(*seconds);
            answer(out, seconds.has_value(), "run");
        } else if (command == "show") {
            tellPage(app, out);
            out.flush();
            continue;
        } else {
            out << "Unknown command: " << command << std::endl;
            continue;
        }
        app.runMainLoop();
    }
    return 0;
}

}  // namespace sim
