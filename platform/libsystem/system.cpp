/*
 * Runs a command line of the phone's shell inside the simulated device, without starting any
 * process of this machine. The text is split on whitespace into the program's words and at most
 * one redirection, the program is looked up in a fixed table, and its output is collected in
 * memory. Only after the program returns is that output written: to a descriptor the shell already
 * holds, or to a regular file opened at a phone path. Without a redirection the output is
 * discarded.
 */
#include "system.h"

#include <device/file_io.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace libsystem {

namespace {

struct CommandLine {
    std::vector<std::string> words;     // the program and its arguments
    std::optional<std::string> output;  // ">file", or ">&n" for an open descriptor
};

// The descriptor of ">&n"; none for a file name.
std::optional<int> descriptorOf(const std::string& output) {
    // A bare "&", or any text not starting with "&", is a file name; "&" alone becomes a file
    // called "&".
    if (output.size() < 2 || output[0] != '&') return std::nullopt;
    int fd = 0;
    auto [end, error] = std::from_chars(output.data() + 1, output.data() + output.size(), fd);
    // Text after "&" that is not all digits, such as "&1x", answers -1 rather than none, so it is
    // rejected instead of being taken as a file name.
    if (error != std::errc() || end != output.data() + output.size()) return -1;
    return fd;
}

std::optional<CommandLine> parse(const std::string& text) {
    CommandLine line;
    std::istringstream words(text);
    // Extraction with >> never yields an empty word, so word[0] always exists.
    for (std::string word; words >> word;) {
        if (word[0] == '>') {
            if (line.output) return std::nullopt;
            // Both ">out" and "> out" name out as the target; a lone ">" at the end of the line
            // cannot be parsed.
            if (word.size() > 1) line.output = word.substr(1);
            else if (std::string target; words >> target) line.output = target;
            else return std::nullopt;
        } else if (line.output) {
            return std::nullopt;  // arguments after the redirection are not supported
        } else {
            line.words.push_back(word);
        }
    }
    // A blank line, or one that is only a redirection, has no program to run.
    if (line.words.empty()) return std::nullopt;
    return line;
}

// Answers the rest of the first line that starts with the name and ": ", or empty when there is
// none; an absent field and an empty one look alike.
std::string field(const std::string& paragraph, const std::string& name) {
    std::istringstream lines(paragraph);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
    return "";
}

// "dpkg -l": the installed packages of "/var/lib/dpkg/status", in the
// list's columns; the header alone when the device has no status file.
int dpkg(const std::vector<std::string>& arguments, std::ostream& out) {
    // Only the exact argument list "-l" is accepted; anything else prints an error line and
    // answers 2.
    if (arguments.size() != 1 || arguments[0] != "-l") {
        out << "dpkg: error: need an action option\n";
        return 2;
    }
    out << "Desired=Unknown/Install/Remove/Purge/Hold\n"
           "| Status=Not/Inst/Conf-files/Unpacked/halF-conf/Half-inst/trig-aWait/Trig-pend\n"
           "|/ Err?=(none)/Reinst-required (Status,Err: uppercase=bad)\n"
           "||/ Name                          Version              Description\n"
           "+++-=============================-====================-==============================\n";
    std::string text = device::readPhoneFile("/var/lib/dpkg/status").value_or("");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\n\n", start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        // Skips past the blank line; after the last paragraph start goes beyond the text's end,
        // which ends the loop.
        start = end + 2;
        std::string package = field(paragraph, "Package");
        // Paragraphs without a Package field are skipped, such as the empty one between
        // "\n\n\n\n".
        if (package.empty()) continue;
        // Only the exact status "install ok installed" shows as "ii"; any other status, or none,
        // shows as "un".
        std::string state = field(paragraph, "Status") == "install ok installed" ? "ii" : "un";
        std::string name = package, version = field(paragraph, "Version");
        // Pads to the columns' widths of 29 and 20; longer values are kept whole and push the
        // later columns right.
        name.resize(std::max<size_t>(name.size(), 29), ' ');
        version.resize(std::max<size_t>(version.size(), 20), ' ');
        out << state << "  " << name << " " << version << " " << field(paragraph, "Description") << "\n";
    }
    return 0;
}

using Program = std::function<int(const std::vector<std::string>&, std::ostream&)>;

const std::map<std::string, Program>& programs() {
    // Keyed by full phone path, so a bare "dpkg" is not found and answers 127.
    static const std::map<std::string, Program> installed{{"/usr/bin/dpkg", &dpkg}};
    return installed;
}

}  // namespace

int system(const char* command) {
    if (!command) return 1;
    std::optional<CommandLine> line = parse(command);
    if (!line) return 2;
    auto program = programs().find(line->words[0]);
    // Checked before any output is opened, so an unknown program creates no file.
    if (program == programs().end()) return 127;
    std::vector<std::string> arguments(line->words.begin() + 1, line->words.end());
    if (!line->output) {
        std::ostringstream discarded;  // the phone's standard output goes nowhere we read
        return program->second(arguments, discarded);
    }
    // The shell's own descriptors, which the command inherits; or a file,
    // never through a symlink at its name nor into a pipe that would wait.
    device::FileDescriptor opened;
    std::optional<int> fd = descriptorOf(*line->output);
    if (fd) {
        // The descriptor must be non-negative and open in this process, which F_GETFD tests.
        if (*fd < 0 || ::fcntl(*fd, F_GETFD) < 0) return 2;
    } else {
        opened = device::openRegularPhoneFile(*line->output, O_WRONLY | O_CREAT, 0666);
        // The file is emptied only after it has been opened, by ftruncate on the open descriptor.
        if (!opened || ::ftruncate(opened.get(), 0) != 0) return 2;
        fd = opened.get();
    }
    std::ostringstream out;
    int status = program->second(arguments, out);
    // A write that fails turns any status of the program into 2.
    return device::writeAll(*fd, out.str()) ? status : 2;
}

}  // namespace libsystem
