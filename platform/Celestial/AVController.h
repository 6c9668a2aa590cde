// AVController: a player of one sound at a time, at a volume of its own.
// While it plays, a change of its volume shows on screen and is announced
// with AVController_VolumeDidChangeNotification (object: the player).
#pragma once

#include <objc/objc.h>

inline constexpr const char* AVController_VolumeDidChangeNotification = "AVController_VolumeDidChangeNotification";

struct AVController : objc_object {
    float volume = 1.0f;
    bool playing = false;

    static Class cls();
};
