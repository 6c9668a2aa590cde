/*
 * Stores termination requests as escaped lines in a file under the device root and parses them
 * back. recordTerminationRequest escapes both texts and appends one line. terminationRequests
 * splits each line with fields, requires exactly four of them and unescapes the texts, skipping
 * any line that does not parse.
 */
#include <device/device_root.h>
#include <device/file_io.h>
#include <device/termination_requests.h>

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

namespace device {

namespace {

std::filesystem::path requestsFile() {
    std::filesystem::path base = root();
    return base.empty() ? base : base / ".device" / "termination-requests";
}

// One line per request: "bundleId|reason|report|description", with
// backslashes, line breaks and '|' in the texts escaped by a backslash.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '|') out += "\\|";
        else out += c;
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        // Only n and r stand for other characters; any other escaped character, such as a
        // backslash or '|', stands for itself.
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Splits at the '|' that no backslash escapes.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Skipping the character after a backslash keeps an escaped '|' inside its field: "a\|b|c"
        // splits into "a\|b" and "c".
        if (line[i] == '\\') ++i;
        else if (line[i] == '|') {
            parts.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(line.substr(start));
    return parts;
}

std::optional<TerminationRequest> parse(std::string_view line) {
    std::vector<std::string_view> parts = fields(line);
    // A line with an unescaped '|' in a text, or a cut-off line, gives a count other than four and
    // is dropped.
    if (parts.size() != 4) return std::nullopt;
    TerminationRequest request;
    request.bundleIdentifier = unescaped(parts[0]);
    try {
        // A reason that is not a number makes std::stoi throw, and the line is dropped.
        request.reason = std::stoi(std::string(parts[1]));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    request.report = parts[2] == "1";
    request.description = unescaped(parts[3]);
    return request;
}

}  // namespace

void recordTerminationRequest(const TerminationRequest& request) {
    std::filesystem::path file = requestsFile();
    if (file.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);

    // Example: bundle "a|b", reason 3, report true and description "x" give the line a\|b|3|1|x.
    std::string line = escaped(request.bundleIdentifier) + '|' + std::to_string(request.reason) + '|' +
                       (request.report ? "1" : "0") + '|' + escaped(request.description) + '\n';
    // openRegularFile refuses a symlink, or a file with another name, at this path, so the append
    // cannot land elsewhere.
    FileDescriptor fd = openRegularFile(file, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (!fd) return;
    ssize_t written = ::write(fd.get(), line.data(), line.size());
    (void)written;  // like the phone's request, it is not waited on or checked
}

std::vector<TerminationRequest> terminationRequests() {
    std::vector<TerminationRequest> requests;
    std::filesystem::path file = requestsFile();
    if (file.empty()) return requests;
    std::istringstream text(readRegularFile(file).value_or(""));
    for (std::string line; std::getline(text, line);)
        if (auto request = parse(line)) requests.push_back(std::move(*request));
    return requests;
}

}  // namespace device
