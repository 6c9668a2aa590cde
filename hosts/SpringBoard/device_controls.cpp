/*
 * Keeps the ringer and vibration switches as device settings, written "1" or "0". A setting that
 * is absent reads as the default: ringer not muted, vibration on for ring and for silent.
 */
#include "SpringBoardControls.h"

#include <device/settings.h>

namespace SpringBoard {

namespace {

constexpr const char* ringerMutedKey = "RingerMuted";
constexpr const char* vibrateOnRingKey = "VibrateOnRing";
constexpr const char* vibrateOnSilentKey = "VibrateOnSilent";

bool flag(const char* key, bool fallback) {
    std::optional<std::string> value = device::setting(key);
    // Any stored value other than "1", such as "0" or "true", reads as off.
    return value ? *value == "1" : fallback;
}

void setFlag(const char* key, bool on) {
    device::setSetting(key, on ? "1" : "0");
}

}  // namespace

void setRingerMuted(bool muted) {
    setFlag(ringerMutedKey, muted);
}

bool ringerMuted() {
    return flag(ringerMutedKey, false);
}

void setVibrateOnRing(bool vibrate) {
    setFlag(vibrateOnRingKey, vibrate);
}

void setVibrateOnSilent(bool vibrate) {
    setFlag(vibrateOnSilentKey, vibrate);
}

bool vibrateOnRing() {
    return flag(vibrateOnRingKey, true);
}

bool vibrateOnSilent() {
    return flag(vibrateOnSilentKey, true);
}

}  // namespace SpringBoard
