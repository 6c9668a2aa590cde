/*
 * Builds, reads and checks the names of Darwin mailboxes. forThisProcess joins the process id, its
 * start time read from /proc/<pid>/stat and 64 random bits written as sixteen hex digits; parse
 * takes such a text apart again. processHasEnded reads /proc again and compares the process's
 * current state and start time with those in the name.
 */
#include <CoreFoundation/mailbox_name.h>

#include <device/file_io.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <sstream>

namespace CoreFoundation {

namespace {

// State is the one-letter field 3 of the stat line; start is field 22, in clock ticks after boot.
struct ProcessStatus {
    char state;
    uint64_t start;
};

// A process's state and start from /proc. The second field of the stat
// line is the executable's name in parentheses, which may hold anything:
// the fields are counted after its last ')'.
std::optional<ProcessStatus> processStatus(int pid) {
    std::optional<std::string> line = device::readRegularFile("/proc/" + std::to_string(pid) + "/stat");
    size_t nameEnd = line ? line->rfind(')') : std::string::npos;
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(line->substr(nameEnd + 1));
    ProcessStatus status{};
    fields >> status.state;
    std::string skipped;
    // The stream begins at field 3, so skipping fields 4 to 21 leaves field 22 next.
    for (int field = 4; field < 22; ++field) fields >> skipped;  // ppid ... itrealvalue
    fields >> status.start;
    // A line cut short fails an extraction, and then no status is given.
    if (!fields) return std::nullopt;
    return status;
}

template <class Number>
std::optional<Number> number(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects empty text, overflow and trailing bytes: "12x" and "" give none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

MailboxName MailboxName::forThisProcess() {
    std::random_device device;
    char random[17];
    // Each 32-bit draw prints as exactly eight digits, so sixteen digits and the terminator fill
    // the 17 bytes.
    std::snprintf(random, sizeof random, "%08x%08x", device(), device());
    MailboxName name;
    name.processId = ::getpid();
    // If /proc can't be read, start stays 0.
    if (std::optional<ProcessStatus> status = processStatus(name.processId)) name.start = status->start;
    name.random = random;
    return name;
}

std::optional<MailboxName> MailboxName::parse(std::string_view text) {
    size_t first = text.find('.');
    // "12.34" has no second dot and gives none.
    size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    std::optional<int> processId = number<int>(text.substr(0, first));
    std::optional<uint64_t> start = number<uint64_t>(text.substr(first + 1, second - first - 1));
    std::string_view random = text.substr(second + 1);
    // Uppercase hex, a dot in the random part and ids of 0 or below are refused; a start of 0
    // passes.
    if (!processId || *processId <= 0 || !start || random.empty() ||
        random.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return std::nullopt;
    return MailboxName{*processId, *start, std::string(random)};
}

std::string MailboxName::text() const {
    return std::to_string(processId) + '.' + std::to_string(start) + '.' + random;
}

// 'Z' and 'X' mean ended; a different start means the id now belongs to a later process.
bool MailboxName::processHasEnded() const {
    if (std::optional<ProcessStatus> status = processStatus(processId))
        return status->state == 'Z' || status->state == 'X' || status->start != start;
    // Without its entry in /proc, only the id tells.
    return ::kill(processId, 0) != 0 && errno == ESRCH;
}

}  // namespace CoreFoundation
