/*
 * mkstemp fills in the XXXXXX of phonePath_ in place, so the member then holds the real name, and
 * the returned descriptor is kept. fd_ is -1 when nothing could be made, and the destructor and
 * contents() then do nothing. The destructor unlinks the name before closing the descriptor.
 * contents() reads with pread from offset 0, so it leaves the descriptor's offset wherever the
 * writer put it.
 */
#include "temporary_file.h"

#include <Foundation/NSData.h>
#include <libsystem/stdlib.h>
#include <libsystem/unistd.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <unistd.h>

#include <cerrno>

namespace MB2Prefs {

TemporaryFile::TemporaryFile(std::string phoneTemplate)
    : phonePath_(std::move(phoneTemplate)), fd_(libsystem::mkstemp(phonePath_.data())) {}

TemporaryFile::~TemporaryFile() {
    if (fd_ < 0) return;
    libsystem::unlink(phonePath_.c_str());
    ::close(fd_);
}

objc::Strong<NSData> TemporaryFile::contents() const {
    if (fd_ < 0) return nil;
    std::string bytes;
    char buffer[65536];
    for (off_t offset = 0;;) {
        ssize_t count = ::pread(fd_, buffer, sizeof buffer, offset);
        // A read that a signal interrupts is retried at the same offset.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return nil;
        // Zero marks the end: a 100000-byte file is read as 65536, then 34464, then 0.
        if (count == 0) break;
        bytes.append(buffer, static_cast<size_t>(count));
        offset += count;
    }
    return static_cast<NSData*>(msg(objc_getClass("NSData"), "dataWithBytes:length:"_sel,
                                    static_cast<const void*>(bytes.data()), NSUInteger{bytes.size()}));
}

}  // namespace MB2Prefs
