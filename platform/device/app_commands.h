// How an app of the simulated phone follows the device's commands: one a
// line on its standard input, each answered, after what the app told of
// it, by "@done", or by "@refused <what the step needs>" when the screen in
// front does not offer it.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace device {

// Thrown by a step that the screen in front does not offer; nothing
// happened then.
struct StepRefused {
    std::string needs;
};

// Runs `follow` on each line of `in` that holds more than white space and
// answers on `out`. A line that `follow` does not know (it throws
// std::invalid_argument) is refused as a step the screen does not offer:
// "@refused a command that <app> knows". 0 comes back at the end of `in`.
int followCommandLines(std::istream& in, std::ostream& out, std::string_view app,
                       const std::function<void(const std::string& line)>& follow);

}  // namespace device
