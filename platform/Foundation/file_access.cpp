#include <Foundation/file_access.h>

#include <device/device_root.h>
#include <device/file_io.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <utility>

namespace Foundation {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closing can report a failed write of its own.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool writeDirectly(const std::filesystem::path& file, std::string_view bytes) {
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    return fd.get() >= 0 && device::writeAll(fd.get(), bytes) && fd.close();
}

bool writeAside(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path folder = file.parent_path();
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) return false;
    bool written = device::writeAll(fd.get(), bytes) && ::fchmod(fd.get(), 0644) == 0 && ::fsync(fd.get()) == 0;
    written = fd.close() && written;
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself survives a power cut only once the folder is synced.
    FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
    return true;
}

}  // namespace

std::optional<std::string_view> readPhoneFile(std::string_view phonePath, std::span<char> inPlace,
                                              std::string& spill) {
    // A named pipe or a device would block the open or the reads.
    FileDescriptor fd(device::open(phonePath, O_RDONLY | O_NONBLOCK));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // One byte more than the file holds: a read that stops short once the
    // file's size is reached is its end, so the common case takes a single
    // read.
    const size_t size = static_cast<size_t>(status.st_size);
    size_t capacity = size + 1;
    char* data = inPlace.data();
    if (capacity > inPlace.size()) {
        spill.resize(capacity);
        data = spill.data();
    }
    size_t filled = 0;
    for (;;) {
        ssize_t count = ::read(fd.get(), data + filled, capacity - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        filled += static_cast<size_t>(count);
        if (count == 0 || (filled < capacity && filled >= size)) return std::string_view(data, filled);
        if (filled < capacity) continue;  // stopped short of the end (a read takes 2 GB at most)
        // It grew since: on in the spill, twice as large.
        if (data != spill.data()) spill.assign(data, filled);
        capacity *= 2;
        spill.resize(capacity);
        data = spill.data();
    }
}

std::optional<std::string> readPhoneFile(std::string_view phonePath) {
    std::string contents;
    std::optional<std::string_view> read = readPhoneFile(phonePath, {}, contents);
    if (!read) return std::nullopt;
    contents.resize(read->size());
    return contents;
}

bool writeFileContents(const std::filesystem::path& file, std::string_view bytes, bool atomically) {
    if (file.empty() || !file.has_filename()) return false;
    return atomically ? writeAside(file, bytes) : writeDirectly(file, bytes);
}

void removeAtomicWriteLeftovers(const std::filesystem::path& file) {
    // The names writeAside gives: "." + the file's name + "." + mkostemp's six characters.
    std::string prefix = "." + file.filename().string() + ".";
    std::error_code error;
    for (const auto& candidate : std::filesystem::directory_iterator(file.parent_path(), error)) {
        std::string name = candidate.path().filename().string();
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](unsigned char c) { return std::isalnum(c); }))
            continue;
        if (candidate.is_regular_file(error)) ::unlink(candidate.path().c_str());
    }
}

}  // namespace Foundation
