// The main queue, as the phone's code uses it. Every queue here runs on the
// process's main run loop (see main_loop.h).
#pragma once

#include <cstdint>
#include <functional>

// A block owns what it captures: objects go in as objc::Strong handles, so
// they live until the block is destroyed after it has run (or been dropped).
using dispatch_block_t = std::function<void()>;

struct dispatch_queue_s;
using dispatch_queue_t = dispatch_queue_s*;

// Nanoseconds on the process clock; DISPATCH_TIME_NOW stands for the moment
// the time is used.
using dispatch_time_t = uint64_t;
inline constexpr dispatch_time_t DISPATCH_TIME_NOW = 0;
inline constexpr dispatch_time_t DISPATCH_TIME_FOREVER = ~dispatch_time_t{0};
inline constexpr uint64_t NSEC_PER_SEC = 1'000'000'000;
inline constexpr uint64_t NSEC_PER_MSEC = 1'000'000;
inline constexpr uint64_t USEC_PER_SEC = 1'000'000;

using dispatch_once_t = long;

dispatch_queue_t dispatch_get_main_queue();

dispatch_time_t dispatch_time(dispatch_time_t when, int64_t delta);

void dispatch_after(dispatch_time_t when, dispatch_queue_t queue, dispatch_block_t block);
void dispatch_async(dispatch_queue_t queue, dispatch_block_t block);

// Runs `block` the first time a given predicate is passed, never again,
// also when threads pass it first at the same time: the others wait until
// the block has run. The predicate must start out zero (a static or global
// does).
void dispatch_once(dispatch_once_t* predicate, dispatch_block_t block);
