/*
 * Reads commands line by line, skips blank ones, and hands each to `follow`, answering on `out`
 * once it returns or throws. Exceptions other than StepRefused and std::invalid_argument end the
 * loop.
 */
#include <device/app_commands.h>

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace device {

int followCommandLines(std::istream& in, std::ostream& out, std::string_view app,
                       const std::function<void(const std::string& line)>& follow) {
    std::string line;
    while (std::getline(in, line)) {
        // The cast to unsigned char keeps std::isspace defined for bytes above 127.
        if (std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); })) continue;
        try {
            follow(line);
            out << "@done" << std::endl;
        } catch (const StepRefused& refused) {
            out << "@refused " << refused.needs << std::endl;
        } catch (const std::invalid_argument&) {
            out << "@refused a command that " << app << " knows" << std::endl;
        }
    }
    return 0;
}

}  // namespace device
