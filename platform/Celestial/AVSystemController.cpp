/*
 * Registers AVSystemController as a runtime class and keeps one shared instance whose map holds a
 * volume per audio category. getVolume:forCategory: and setVolumeTo:forCategory: read and write
 * that map for callers, and setting posts a notification. The Celestial functions read and write
 * the same map directly, and one makes reading fail.
 */
#include <Celestial/AVSystemController.h>
#include <Celestial/AVSystemControllerControls.h>

#include <Foundation/NSDictionary.h>
#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>

namespace {

// A category missing from the map reads as defaultVolume, 0.5; "Ringtone" starts at 0.75.
float volumeIn(const AVSystemController* controller, std::string_view category) {
    auto found = controller->volumes.find(category);
    return found == controller->volumes.end() ? AVSystemController::defaultVolume : found->second;
}

AVSystemController* sharedAVSystemController(Class, SEL) {
    return AVSystemController::shared();
}

BOOL getVolumeForCategory(AVSystemController* self, SEL, float* volume, NSString* category) {
    // Answers NO without touching *volume when reading is set to fail, the pointer is null or the
    // category is no string.
    if (self->readingFails || !volume || !NSIsString(category)) return NO;
    *volume = volumeIn(self, StdStringFromNSString(category));
    return YES;
}

BOOL setVolumeToForCategory(AVSystemController* self, SEL, float volume, NSString* category) {
    if (!NSIsString(category)) return NO;
    // Setting ignores readingFails; -0.2 is stored and announced as 0.0.
    volume = std::clamp(volume, 0.0f, 1.0f);
    self->volumes.insert_or_assign(StdStringFromNSString(category), volume);
    // Announced even when the volume stays the same: the indicator shows
    // whenever a volume is set, as it does for a press at full volume.
    objc::Strong<NSDictionary> userInfo = NSDictionaryWithEntries({
        {NSStringFromStd(AVSystemController_AudioCategoryNotificationParameter), category},
        {NSStringFromStd(AVSystemController_AudioVolumeNotificationParameter), NSNumberWithDouble(volume)},
    });
    // The notification's object is the controller, and its userInfo carries the category and the
    // clamped volume.
    msg<void>(NSNotificationCenter::defaultCenter(), "postNotificationName:object:userInfo:"_sel,
              NSStringFromStd(AVSystemController_SystemVolumeDidChangeNotification), self, userInfo);
    return YES;
}

Class registerAVSystemController() {
    return objc::ClassBuilder<AVSystemController>("AVSystemController", objc::rootClass())
        .classMethod("sharedAVSystemController", &sharedAVSystemController)
        .method("getVolume:forCategory:", &getVolumeForCategory)
        .method("setVolumeTo:forCategory:", &setVolumeToForCategory)
        .registerClass();
}

}  // namespace

Class AVSystemController::cls() {
    // Registered on the first call only; shared() calls this before its first alloc.
    static const Class registered = registerAVSystemController();
    return registered;
}

AVSystemController* AVSystemController::shared() {
    // Allocated and initialised once, on the first call.
    static AVSystemController* const controller =
        static_cast<AVSystemController*>(msg(msg(cls(), "alloc"_sel), "init"_sel));
    return controller;
}

namespace Celestial {

void setVolumeReadingFails(bool fails) {
    // Affects only getVolume:forCategory:; volumeForCategory below still reads the map.
    AVSystemController::shared()->readingFails = fails;
}

float volumeForCategory(std::string_view category) {
    return volumeIn(AVSystemController::shared(), category);
}

void setVolumeForCategory(std::string_view category, float volume) {
    // Unlike setVolumeTo:forCategory:, this neither clamps the volume nor posts a notification.
    AVSystemController::shared()->volumes.insert_or_assign(std::string(category), volume);
}

}  // namespace Celestial
