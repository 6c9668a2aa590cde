#include <device/device_root.h>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace device {

namespace {

// As many symlinks as the phone's kernel follows in one lookup.
constexpr int maxSymlinks = 32;

// Calls `visit` with each component of `path` in order, leaving out empty
// ones and ".".
template <class Visit>
void forEachComponent(std::string_view path, Visit visit) {
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!part.empty() && part != ".") visit(part);
    }
}

// Pushes the components of `path` on a stack, so that the first one is on
// top.
void pushComponents(std::string_view path, std::vector<std::string>& pending) {
    std::vector<std::string_view> parts;
    forEachComponent(path, [&](std::string_view part) { parts.push_back(part); });
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.emplace_back(*part);
}

// The target of a symlink; none when it can't be read.
std::optional<std::string> linkTarget(const std::string& link, off_t size) {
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

// Opens `path` if the kernel finds it without meeting a symlink on the way:
// one lookup instead of one per component. -1 with errno otherwise.
int openWithoutSymlinks(const std::string& path, int flags) {
    open_how how{};
    how.flags = static_cast<uint64_t>(flags);
    how.resolve = RESOLVE_NO_SYMLINKS;
    return static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
}

// A missing part is the answer as it stands; any other failure (a link met,
// ELOOP; no openat2 here, ENOSYS or EPERM) asks for the walk.
bool needsWalk(int error) {
    return error != ENOENT && error != ENOTDIR;
}

// The root and the phone path's components, without empty ones and ".".
std::string normalized(std::string_view base, std::string_view phonePath) {
    std::string path(base);
    forEachComponent(phonePath, [&](std::string_view part) {
        path += '/';
        path += part;
    });
    return path;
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

    // Most lookups meet no link at all: then the path as written is the answer.
    if (phonePath.find("..") == std::string_view::npos) {
        std::string plain = normalized(base.native(), phonePath);
        int fd = openWithoutSymlinks(plain, O_PATH | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return plain;
        }
    }
    // Components still to walk, the next on top. `here` holds those walked,
    // each of them a real folder or file (or missing) under the root, never
    // a link; `starts` where each of them starts in it.
    std::vector<std::string> pending;
    pushComponents(phonePath, pending);
    std::string here = base.native();
    std::vector<size_t> starts;
    auto leave = [&] {
        here.resize(starts.back());
        starts.pop_back();
    };
    int symlinks = 0;
    while (!pending.empty()) {
        std::string part = std::move(pending.back());
        pending.pop_back();
        if (part == "..") {
            if (!starts.empty()) leave();
            continue;
        }
        starts.push_back(here.size());
        here += '/';
        here += part;
        struct stat status {};
        if (::lstat(here.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) continue;

        // A link is read as the phone reads it: an absolute target from the
        // root, a relative one from the link's folder.
        std::optional<std::string> target = linkTarget(here, status.st_size);
        if (!target || target->empty() || ++symlinks > maxSymlinks) return {};
        leave();
        if (target->front() == '/') {
            here.resize(base.native().size());
            starts.clear();
        }
        pushComponents(*target, pending);
    }
    return here;
}

PathInFolder resolveFolder(std::string_view phonePath) {
    size_t slash = phonePath.rfind('/');
    if (slash == std::string_view::npos) return {resolve(""), phonePath};
    return {resolve(phonePath.substr(0, slash)), phonePath.substr(slash + 1)};
}

std::filesystem::path resolveName(std::string_view phonePath) {
    auto [folder, name] = resolveFolder(phonePath);
    if (folder.empty() || name.empty() || name == "." || name == "..") {
        errno = folder.empty() ? ENOENT : EISDIR;
        return {};
    }
    return folder / name;
}

int open(std::string_view phonePath, int flags) {
    flags |= O_CLOEXEC | O_NOFOLLOW;
    const char* base = std::getenv(rootVariable);
    if (base && *base && phonePath.find("..") == std::string_view::npos) {
        int fd = openWithoutSymlinks(normalized(base, phonePath), flags);
        if (fd >= 0 || !needsWalk(errno)) return fd;
    }
    std::filesystem::path path = resolve(phonePath);
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    return ::open(path.c_str(), flags);
}

}  // namespace device
