#include <device/device_root.h>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace device {

namespace {

// As many symlinks as the phone's kernel follows in one lookup.
constexpr int maxSymlinks = 32;

// Pushes the components of `path` on a stack, so that the first one is on
// top.
void pushComponents(std::string_view path, std::vector<std::string>& pending) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!part.empty() && part != ".") parts.push_back(part);
    }
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.emplace_back(*part);
}

std::filesystem::path under(const std::filesystem::path& base, const std::vector<std::string>& parts) {
    std::filesystem::path path = base;
    for (const std::string& part : parts) path /= part;
    return path;
}

// The target of a symlink; none when it can't be read.
std::optional<std::string> linkTarget(const std::filesystem::path& link, off_t size) {
    std::string target(size > 0 ? static_cast<size_t>(size) : 256, '\0');
    for (;;) {
        ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
        if (length < 0) return std::nullopt;
        if (static_cast<size_t>(length) < target.size()) {
            target.resize(static_cast<size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// Whether the kernel finds `path` without meeting a symlink on the way; one
// lookup instead of one per component. False also where it can't tell
// (a missing part, a kernel without openat2): the caller walks then.
bool holdsNoSymlink(const std::filesystem::path& path) {
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    long fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    if (fd < 0) return false;
    ::close(static_cast<int>(fd));
    return true;
}

}  // namespace

std::filesystem::path root() {
    const char* value = std::getenv(rootVariable);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

void setRoot(const std::filesystem::path& root) {
    ::setenv(rootVariable, root.c_str(), 1);
}

std::filesystem::path resolve(std::string_view phonePath) {
    std::filesystem::path base = root();
    if (base.empty()) return {};

    // Components still to walk, the next on top, and those walked, each of
    // them a real folder or file (or missing) under the root, never a link.
    std::vector<std::string> pending;
    pushComponents(phonePath, pending);
    // Most lookups meet no link at all: then the path as written is the answer.
    if (phonePath.find("..") == std::string_view::npos) {
        std::filesystem::path plain = under(base, std::vector<std::string>(pending.rbegin(), pending.rend()));
        if (holdsNoSymlink(plain)) return plain;
    }
    std::vector<std::string> walked;
    int symlinks = 0;
    while (!pending.empty()) {
        std::string part = std::move(pending.back());
        pending.pop_back();
        if (part == "..") {
            if (!walked.empty()) walked.pop_back();
            continue;
        }
        walked.push_back(std::move(part));
        std::filesystem::path here = under(base, walked);
        struct stat status {};
        if (::lstat(here.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) continue;

        // A link is read as the phone reads it: an absolute target from the
        // root, a relative one from the link's folder.
        std::optional<std::string> target = linkTarget(here, status.st_size);
        if (!target || target->empty() || ++symlinks > maxSymlinks) return {};
        walked.pop_back();
        if (target->front() == '/') walked.clear();
        pushComponents(*target, pending);
    }
    return under(base, walked);
}

}  // namespace device
