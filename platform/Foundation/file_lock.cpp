#include <Foundation/file_access.h>
#include <Foundation/file_lock.h>
#include <device/device_root.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace Foundation {

namespace {

enum class Outcome { locked, timedOut, failed };

bool lockBlocking(int fd) {
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
}

// A wait in flock(2) itself, on a thread of its own, since flock has no
// timeout: blocked waiters are woken the moment the lock is dropped, where
// polling would lose every race to a writer that takes it again at once.
struct Waiter {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool locked = false;
    bool abandoned = false;  // the thread then owns the descriptor
};

Outcome lockWithin(int& fd, std::chrono::milliseconds wait) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Outcome::locked;
    if (errno != EWOULDBLOCK && errno != EINTR) return Outcome::failed;

    auto waiter = std::make_shared<Waiter>();
    std::thread([waiter, fd] {
        bool locked = lockBlocking(fd);
        std::lock_guard guard(waiter->mutex);
        if (waiter->abandoned) {
            ::close(fd);  // drops a lock that came too late
            return;
        }
        waiter->done = true;
        waiter->locked = locked;
        waiter->finished.notify_all();
    }).detach();

    std::unique_lock guard(waiter->mutex);
    if (waiter->finished.wait_for(guard, wait, [&] { return waiter->done; }))
        return waiter->locked ? Outcome::locked : Outcome::failed;
    waiter->abandoned = true;
    fd = -1;
    return Outcome::timedOut;
}

}  // namespace

FileWriteLock::FileWriteLock(std::string_view phonePath, std::chrono::milliseconds wait) {
    std::filesystem::path file = device::resolve(phonePath);
    if (file.empty() || !file.has_filename()) return;
    fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    Outcome outcome = lockWithin(fd_, wait);
    held_ = outcome == Outcome::locked;
    timedOut_ = outcome == Outcome::timedOut;
    if (held_) removeAtomicWriteLeftovers(file);
}

FileWriteLock::~FileWriteLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace Foundation
