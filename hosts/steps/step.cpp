/*
 * Parses a written step against the table. It checks the name and whether the reach may name it,
 * then reads one word, or the rest of the line, for each argument kind and checks that it fits.
 * Any text left over is rejected, and the Step keeps its row, its arguments and its normalised
 * text.
 */
#include "steps/step.h"

#include "steps/arguments.h"

#include <sstream>

namespace steps {

namespace {

// Strips spaces, tabs and carriage returns at both ends; an all-blank text gives "".
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The device may name any step; a scenario or a condition only rows of its own reach.
bool mayName(Reach reach, const Definition& definition) {
    return reach == Reach::Device || definition.reach == reach;
}

// The message lists only the names this reach may name, e.g. for a scenario: "clock has no step
// \"x\"; expected one of show, open-alarm, ...". An empty name gives "clock needs a step".
[[noreturn]] void throwUnknown(Addressee addressee, const std::string& name, Reach reach) {
    std::string offered;
    for (const Definition& definition : table())
        if (definition.addressee == addressee && mayName(reach, definition))
            offered += (offered.empty() ? "" : ", ") + std::string(definition.name);
    std::string app = addresseeName(addressee);
    throw StepError((name.empty() ? app + " needs a step" : app + " has no step \"" + name + "\"") +
                    "; expected one of " + offered);
}

}  // namespace

Step readStep(Addressee addressee, const std::string& line, Reach reach) {
    std::istringstream words(line);
    std::string name;
    // The first word; empty when the line has no words, which find never matches.
    words >> name;
    const Definition* definition = find(addressee, name);
    if (!definition || !mayName(reach, *definition)) throwUnknown(addressee, name, reach);

    std::string rest;
    std::getline(words >> std::ws, rest);
    rest = trimmed(rest);
    std::string where = std::string(addresseeName(addressee)) + " " + name;
    Step step;
    step.definition = definition;
    std::istringstream restWords(rest);
    for (Argument kind : definition->arguments) {
        std::string word;
        // A Text or SwitchText argument takes everything left: "alarm 07:30 Wake up" gives "07:30"
        // and "Wake up".
        if (kind == Argument::Text || kind == Argument::SwitchText) std::getline(restWords >> std::ws, word);
        else restWords >> word;
        word = trimmed(word);
        if (word.empty()) throw StepError(where + ": expected " + expectation(kind) + ", got nothing");
        if (!fits(kind, word)) throw StepError(where + ": expected " + expectation(kind) + ", not \"" + word + "\"");
        step.arguments.push_back(word);
    }
    std::string extra;
    std::getline(restWords >> std::ws, extra);
    // Words after the last argument are an error, e.g. "done now".
    if (!trimmed(extra).empty()) throw StepError(where + ": expected nothing more, not \"" + trimmed(extra) + "\"");
    // Rebuilt from the name and the trimmed rest, so a step without arguments reads "done" with no
    // trailing space.
    step.text = trimmed(name + " " + rest);
    return step;
}

}  // namespace steps
