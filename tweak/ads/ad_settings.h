// What the library's ad requests carry.
#pragma once

namespace mb {

inline constexpr const char* editorInterstitialUnitID = "ca-app-pub-7741029355482610/3817642215";
inline constexpr const char* alarmListBannerUnitID = "ca-app-pub-7741029355482610/2340909013";
inline constexpr const char* testDevices[] = {"Simulator", "5f2a9c0e41d87b36a0c4e19d72b85f03",
                                              "c81d4e07a9b3562f0e7d18c4b29a6e51"};

// Seconds before a failed load is tried again.
inline constexpr double adRetryDelay = 5.0;

}  // namespace mb
