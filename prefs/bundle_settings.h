// The maker's details and the ad settings that the settings pages use.
#pragma once

namespace MB2Prefs {

inline constexpr const char* makerName = "Quillfen Labs";
inline constexpr const char* makerAccount = "quillfenlabs";
inline constexpr const char* supportAddress = "support@quillfen.net";
inline constexpr const char* websiteAddress = "https://quillfen.net";
inline constexpr const char* fullEditionPage = "cydia://package/net.quillfen.morrowbell2";

inline constexpr const char* bundlePath = "/Library/PreferenceBundles/Morrowbell2Lite.bundle";

inline constexpr const char* adUnitID = "ca-app-pub-7391846205518830/4017263958";
// Shown test ads: the simulator and the maker's two test phones.
inline constexpr const char* testDevices[] = {
    "Simulator",
    "5d41402abc4b2a76b9719d911017c592",
    "7d793037a0760186574b0282f2f435e7",
};

}  // namespace MB2Prefs
