// AVSystemController: the device's volume for each audio category
// ("Ringtone", "Alarm", ...). Every change is announced with
// AVSystemController_SystemVolumeDidChangeNotification, as the volume shows
// on screen.
#pragma once

#include <objc/objc.h>

#include <functional>
#include <map>
#include <string>

inline constexpr const char* AVSystemController_SystemVolumeDidChangeNotification =
    "AVSystemController_SystemVolumeDidChangeNotification";
// userInfo keys of the notification: the category (a string) and its new
// volume (a number).
inline constexpr const char* AVSystemController_AudioCategoryNotificationParameter =
    "AVSystemController_AudioCategoryNotificationParameter";
inline constexpr const char* AVSystemController_AudioVolumeNotificationParameter =
    "AVSystemController_AudioVolumeNotificationParameter";

struct AVSystemController : objc_object {
    // Categories never set have the default volume.
    std::map<std::string, float, std::less<>> volumes{{"Ringtone", 0.75f}};
    static constexpr float defaultVolume = 0.5f;
    bool readingFails = false;

    static Class cls();
    // The process's shared controller; it lives as long as the process.
    static AVSystemController* shared();
};
