#include <dispatch/main_loop.h>

#include <objc/refcount.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dispatch {
namespace {

// The clock counts whole nanoseconds, so that advancing it in steps (ten
// runs of 0.1 s) lands exactly where one step of the sum would.
using Nanoseconds = int64_t;

// About thirty years: far enough to mean "never", near enough that sums of
// times do not overflow.
constexpr Nanoseconds farFuture = 1'000'000'000'000'000'000;

Nanoseconds toNanoseconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    double nanoseconds = std::clamp(seconds * 1e9, -double(farFuture), double(farFuture));
    return static_cast<Nanoseconds>(std::llround(nanoseconds));
}

class MainLoop {
public:
    Nanoseconds now() {
        std::lock_guard lock(mutex_);
        return clock_;
    }

    uint64_t schedule(Nanoseconds delay, std::function<void()> work) {
        std::lock_guard lock(mutex_);
        uint64_t token = ++lastToken_;
        Nanoseconds due = clock_ + std::max<Nanoseconds>(delay, 0);
        queue_.emplace(Key{due, token}, std::move(work));
        dueTimes_.emplace(token, due);
        return token;
    }

    void cancel(uint64_t token) {
        std::function<void()> dropped;
        {
            std::lock_guard lock(mutex_);
            auto found = dueTimes_.find(token);
            if (found == dueTimes_.end()) return;
            auto task = queue_.find(Key{found->second, token});
            dropped = std::move(task->second);
            queue_.erase(task);
            dueTimes_.erase(found);
        }
        // `dropped` is destroyed here, outside the lock: what it captured may
        // queue or cancel work as it goes.
    }

    // Runs tasks due up to `end` one at a time; the clock moves to each
    // task's time as it starts and to `end` once none is left.
    void runUntil(Nanoseconds end) {
        for (;;) {
            checkInputSources();
            auto work = takeNextDueBy(end);
            if (!work) break;
            objc::AutoreleasePool pool;
            // The task is released inside its pool, so what its captures
            // autorelease as they go is drained with the rest.
            auto task = std::move(*work);
            work.reset();
            task();
        }
        std::lock_guard lock(mutex_);
        clock_ = std::max(clock_, end);
    }

    size_t pendingCount() {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

    uint64_t addInputSource(std::function<void()> check) {
        std::lock_guard lock(mutex_);
        uint64_t token = ++lastToken_;
        sources_.emplace(token, std::make_shared<std::function<void()>>(std::move(check)));
        return token;
    }

    void removeInputSource(uint64_t token) {
        std::shared_ptr<std::function<void()>> removed;
        std::lock_guard lock(mutex_);
        if (auto found = sources_.find(token); found != sources_.end()) {
            removed = std::move(found->second);
            sources_.erase(found);
        }
    }

private:
    struct Key {
        Nanoseconds due;
        uint64_t token;  // tokens grow, so they keep queue order among ties
        bool operator<(const Key& other) const { return std::tie(due, token) < std::tie(other.due, other.token); }
    };

    // A source may add or remove sources, itself included, while it runs.
    void checkInputSources() {
        std::vector<std::shared_ptr<std::function<void()>>> current;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [token, check] : sources_) current.push_back(check);
        }
        for (const auto& check : current) {
            objc::AutoreleasePool pool;
            (*check)();
        }
    }

    std::optional<std::function<void()>> takeNextDueBy(Nanoseconds end) {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return std::nullopt;
        auto first = queue_.begin();
        if (first->first.due > end) return std::nullopt;
        clock_ = std::max(clock_, first->first.due);
        std::function<void()> work = std::move(first->second);
        dueTimes_.erase(first->first.token);
        queue_.erase(first);
        return work;
    }

    std::mutex mutex_;
    Nanoseconds clock_ = 0;
    uint64_t lastToken_ = 0;
    std::map<Key, std::function<void()>> queue_;
    std::unordered_map<uint64_t, Nanoseconds> dueTimes_;
    std::map<uint64_t, std::shared_ptr<std::function<void()>>> sources_;
};

// One per process, and never destroyed: tasks still queued at exit hold
// objects whose release must not run while the process tears down.
MainLoop& mainLoop() {
    static MainLoop* const loop = new MainLoop;
    return *loop;
}

}  // namespace

double now() {
    return static_cast<double>(mainLoop().now()) / 1e9;
}

uint64_t schedule(double delaySeconds, std::function<void()> work) {
    return mainLoop().schedule(toNanoseconds(delaySeconds), std::move(work));
}

void cancel(uint64_t token) {
    mainLoop().cancel(token);
}

void runFor(double seconds) {
    MainLoop& loop = mainLoop();
    loop.runUntil(loop.now() + std::max<Nanoseconds>(toNanoseconds(seconds), 0));
}

void runUntilIdle() {
    runFor(0);
}

size_t pendingCount() {
    return mainLoop().pendingCount();
}

uint64_t addInputSource(std::function<void()> check) {
    return mainLoop().addInputSource(std::move(check));
}

void removeInputSource(uint64_t token) {
    mainLoop().removeInputSource(token);
}

}  // namespace dispatch
