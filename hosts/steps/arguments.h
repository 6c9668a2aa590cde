// The arguments of the steps (steps.h), each kind in one place: what fits
// it, how an error message and the device's help name it, and its value.
// The values are read only from words that fit their kind.
#pragma once

#include "steps.h"

#include <string>
#include <utility>

namespace steps {

// The longest time that one step lets pass: two days.
inline constexpr double longestDuration = 48 * 3600;

bool fits(Argument kind, const std::string& word);

// What an argument of that kind must be, in the words of an error message:
// "a volume from 0.0 to 1.0".
std::string expectation(Argument kind);

// How the device's help writes it: "VOLUME", "on|off".
std::string placeholder(Argument kind);

// --- values

// Seconds, Volume.
double number(const std::string& word);
// Row: from 1, as the user counts.
long rowNumber(const std::string& word);
// The choices: OnOff "on", Ringer "muted", SendCancel "send", Direction
// "down", AdNetwork "fail", MailAccount "none".
bool isOn(const std::string& word);
bool isMuted(const std::string& word);
bool isSend(const std::string& word);
bool isDown(const std::string& word);
bool adsFail(const std::string& word);
bool hasNoMailAccount(const std::string& word);
// TimeOfDay: seconds since midnight.
double secondsOfDay(const std::string& word);
// Duration: seconds.
double durationSeconds(const std::string& word);
// SwitchText: the row's text, and whether it is turned on.
std::pair<std::string, bool> switchedRow(const std::string& word);

}  // namespace steps
