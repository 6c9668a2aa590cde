/*
 * Appends lines to the phone's system log and reads them back. Both go through the phone path, so
 * the log's folder is resolved like that of any other phone file.
 */
#include <device/device_root.h>
#include <device/file_io.h>
#include <device/process_identity.h>
#include <device/system_log.h>

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

namespace device {

void appendToSystemLog(std::string_view line) {
    std::filesystem::path folder = resolveFolder(systemLogPath).folder;
    if (folder.empty()) return;
    std::error_code ignored;
    // Errors are ignored here: if the folder is still missing, the open below fails too and the
    // line is dropped.
    std::filesystem::create_directories(folder, ignored);

    std::string record = executableName();
    record += ": ";
    record += line;
    record += '\n';
    FileDescriptor fd = openRegularPhoneFile(systemLogPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (!fd) return;
    ssize_t written = ::write(fd.get(), record.data(), record.size());
    (void)written;  // a log that cannot be written is not the caller's problem
}

std::vector<std::string> systemLogLines() {
    std::vector<std::string> lines;
    // A missing or unreadable log gives an empty text and so no lines.
    std::istringstream text(readPhoneFile(systemLogPath).value_or(""));
    for (std::string line; std::getline(text, line);) lines.push_back(std::move(line));
    return lines;
}

}  // namespace device
