#include <device/device_root.h>
#include <device/process_identity.h>
#include <device/system_log.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

namespace device {

void appendToSystemLog(std::string_view line) {
    std::filesystem::path file = resolve(systemLogPath);
    if (file.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);

    std::string record = executableName();
    record += ": ";
    record += line;
    record += '\n';
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ssize_t written = ::write(fd, record.data(), record.size());
    (void)written;  // a log that cannot be written is not the caller's problem
    ::close(fd);
}

std::vector<std::string> systemLogLines() {
    std::vector<std::string> lines;
    std::filesystem::path file = resolve(systemLogPath);
    if (file.empty()) return lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(std::move(line));
    return lines;
}

}  // namespace device
