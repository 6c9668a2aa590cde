/*
 * Builds the step table once from the four X-macro lists and answers lookups by scanning it. find
 * matches an addressee and a name. addresseeName and addresseeNamed translate between Addressee
 * values and scenario words.
 */
#include "steps/steps.h"

namespace steps {

namespace {

std::vector<Definition> rows() {
    using enum Argument;
    using enum Reach;
    std::vector<Definition> rows;
    auto add = [&rows](Addressee addressee, const char* name, Reach reach, const char* tells,
                       std::vector<Argument> arguments) {
        // The index counts earlier rows of the same addressee, so it matches the row's place in
        // that addressee's function array. The Clock's "show" gets 2, after "time" and "ads".
        size_t index = 0;
        for (const Definition& row : rows) index += row.addressee == addressee;
        rows.push_back({addressee, name, reach, tells, std::move(arguments), index});
    };
// Each macro drops the function name and keeps the rest. The argument kinds become a braced list,
// empty when a row has none.
#define MB_DEVICE_ROW(function, name, reach, tells, ...) add(Addressee::Device, name, reach, tells, {__VA_ARGS__});
#define MB_SHELL_ROW(function, name, reach, tells, ...) add(Addressee::Shell, name, reach, tells, {__VA_ARGS__});
#define MB_CLOCK_ROW(function, name, reach, tells, ...) add(Addressee::Clock, name, reach, tells, {__VA_ARGS__});
#define MB_SETTINGS_ROW(function, name, reach, tells, ...) add(Addressee::Settings, name, reach, tells, {__VA_ARGS__});
    // Expanded in this order, so the table holds the device's rows first, then the shell's, the
    // Clock's and the Settings app's.
    MB_DEVICE_STEPS(MB_DEVICE_ROW)
    MB_SHELL_STEPS(MB_SHELL_ROW)
    MB_CLOCK_STEPS(MB_CLOCK_ROW)
    MB_SETTINGS_STEPS(MB_SETTINGS_ROW)
#undef MB_DEVICE_ROW
#undef MB_SHELL_ROW
#undef MB_CLOCK_ROW
#undef MB_SETTINGS_ROW
    return rows;
}

const std::pair<const char*, Addressee> addressees[] = {
    {"device", Addressee::Device},
    {"shell", Addressee::Shell},
    {"clock", Addressee::Clock},
    {"settings", Addressee::Settings},
};

}  // namespace

std::span<const Definition> table() {
    // Built on the first call only. The span refers to this static vector, which lives until the
    // process ends.
    static const std::vector<Definition> all = rows();
    return all;
}

const Definition* find(Addressee addressee, const std::string& name) {
    for (const Definition& definition : table())
        if (definition.addressee == addressee && name == definition.name) return &definition;
    return nullptr;
}

const char* addresseeName(Addressee addressee) {
    for (const auto& [name, value] : addressees)
        if (value == addressee) return name;
    // A value with no name here gives an empty string.
    return "";
}

std::optional<Addressee> addresseeNamed(const std::string& name) {
    for (const auto& [known, value] : addressees)
        if (name == known) return value;
    return std::nullopt;
}

}  // namespace steps
