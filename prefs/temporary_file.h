// A temporary file in a folder that every user of the phone may write to,
// made so that nobody else can choose where its contents go or read them.
#pragma once

#include <objc/handles.h>

#include <string>

struct NSData;

namespace MB2Prefs {

class TemporaryFile {
public:
    // Made new at `phoneTemplate` (a phone path ending in "XXXXXX"),
    // exclusively, never through an existing name or a symlink, readable
    // and writable by its owner only.
    explicit TemporaryFile(std::string phoneTemplate);
    // The file is removed.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // -1 when no file could be made.
    int fd() const { return fd_; }
    // Everything written to it so far; none when there is no file or it
    // can't be read.
    objc::Strong<NSData> contents() const;

private:
    std::string phonePath_;
    int fd_;
};

}  // namespace MB2Prefs
