// Listens to the shell's announcements of volume changes: a category's
// volume set through AVSystemController, or the playing sound's own volume.
// The shell's volume indicator listens to the same announcements.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <functional>
#include <string>

namespace SpringBoard::app {

struct VolumeChange {
    std::string category;  // empty for the playing sound's own volume
    float volume = 0;
};

// The watcher listens for as long as the handle keeps it.
objc::Strong<objc_object> makeVolumeWatcher(std::function<void(const VolumeChange&)> onChange);

}  // namespace SpringBoard::app
