/*
 * Narrates the shell's visible changes. The constructor keeps a first reading of the shell's
 * counters, subscribes a volume watcher that only queues changes, and adds a main-loop input
 * source that calls look() at each turn. look() takes a fresh reading, compares it with the last
 * one and tells each difference through the tell helpers; all of them go through say(), which
 * stamps each line with dayStart_ plus the loop's clock. runClockTo() runs the loop on, so changes
 * are told at the stamped time when they happen.
 */
#include "app/narrator.h"

#include <Foundation/NSString.h>
#include <SpringBoard/SBAlertItemsController.h>
#include <SpringBoard/SBSound.h>
#include <SpringBoard/SBSoundController.h>
#include <SpringBoard/SpringBoardControls.h>
#include <device/time_stamp.h>
#include <dispatch/main_loop.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <cctype>
#include <cmath>
#include <cstdio>

namespace SpringBoard::app {

namespace {

std::string volumeText(float volume) {
    char text[16];
    // Two decimals: 0.6 gives "0.60"; tellRingtoneVolume also compares volumes by this text.
    std::snprintf(text, sizeof text, "%.2f", volume);
    return text;
}

std::string quoted(const SpringBoard::Label& label) {
    // A nil label reads "none"; any other is quoted.
    return label ? "\"" + *label + "\"" : "none";
}

std::string lowercased(std::string text) {
    // Cast to unsigned char first, because std::tolower on a negative char is undefined.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The alarm of the Clock that an alert item rings for, as a user knows it:
// its label and its time.
std::string alarmDescription(id alertItem) {
    // Alert items without alarmID count as nil, and are told as an unknown alarm.
    id alarmID = msg<BOOL>(alertItem, "respondsToSelector:"_sel, "alarmID"_sel) ? msg(alertItem, "alarmID"_sel) : nil;
    id alarm = msg(msg(objc_getClass("AlarmManager"), "sharedManager"_sel), "alarmWithId:"_sel, alarmID);
    // When the manager has no alarm with that ID, the ID is told instead of a title and time.
    if (!alarm) return "An alarm (" + (alarmID ? StdStringFromNSString(alarmID) : std::string("unknown")) + ")";
    char time[8];
    // Two digits each: hour 7, minute 5 gives "07:05", which with its terminator fits the 8-byte
    // buffer.
    std::snprintf(time, sizeof time, "%02ld:%02ld", msg<NSInteger>(alarm, "hour"_sel),
                  msg<NSInteger>(alarm, "minute"_sel));
    return "The alarm \"" + StdStringFromNSString(msg(alarm, "title"_sel)) + "\" set for " + time;
}

SBAlertItemsController* alertItems() {
    return static_cast<SBAlertItemsController*>(msg(objc_getClass("SBAlertItemsController"), "sharedInstance"_sel));
}

// "The alarm sound": the sound played last, named by its audio category.
std::string theSound() {
    auto* controller = static_cast<SBSoundController*>(msg(objc_getClass("SBSoundController"), "sharedInstance"_sel));
    // Without a controller or a sound, the category stays empty and the line says "The sound".
    SBSound* sound = controller ? controller->avControllerSound.get() : nullptr;
    std::string category = sound ? StdStringFromNSString(sound->audioCategory) : std::string();
    // Category "Alarm" gives "The alarm sound".
    return category.empty() ? "The sound" : "The " + lowercased(category) + " sound";
}

}  // namespace

Narrator::Narrator(const SpringBoard::Shell& shell, std::ostream& out, double dayStart)
    : shell_(shell), out_(out), last_(read()), dayStart_(dayStart) {
    // The watcher only queues; the changes are told in look(), in their place after new alerts and
    // sounds.
    watcher_ = makeVolumeWatcher([this](const VolumeChange& change) { volumeChanges_.push_back(change); });
    // The source's callback holds `this`; the destructor removes it so it never runs on a
    // destroyed narrator.
    inputSource_ = dispatch::addInputSource([this] { look(); });
}

Narrator::~Narrator() {
    dispatch::removeInputSource(inputSource_);
}

void Narrator::say(std::string_view line) {
    // dayStart 27000 and a loop clock at 5 give 27005, the "[07:30:05]" stamp.
    out_ << device::timeStamp(dayStart_ + dispatch::now()) << " SpringBoard: " << line << std::endl;
}

void Narrator::runClockTo(double secondsOfDay) {
    // To 27300 with dayStart 27000 and the loop clock at 100: runs 200 seconds.
    dispatch::runFor(secondsOfDay - dayStart_ - dispatch::now());
}

Narrator::Screen Narrator::read() const {
    // Counts only; the tell helpers read the contents themselves, starting at the last count.
    return {shell_.activeAlertItems(), shell_.bulletinsShown().size(), shell_.soundsStarted(), shell_.soundPlaying(),
            shell_.volumeIndicatorsBuilt()};
}

// In the order a user notices: what comes up, what sounds, what the volume
// does, what goes away.
void Narrator::look() {
    Screen now = read();
    // Items from the old count onward are told as new: with 1 active before and 2 now, only the
    // item at index 1.
    if (now.alertItems > last_.alertItems) tellNewAlerts(last_.alertItems);
    if (now.bulletins > last_.bulletins) tellBulletins(last_.bulletins);
    bool soundStarted = now.soundsStarted > last_.soundsStarted;
    if (soundStarted) tellSoundStart();
    tellVolumeChanges(soundStarted, now.indicatorsBuilt > last_.indicatorsBuilt);
    // Told on the change from playing to not playing, once.
    if (last_.soundPlaying && !now.soundPlaying) say(theSound() + " stops.");
    if (now.alertItems < last_.alertItems) say("The alarm's alert goes away.");
    // Kept last, so the next look compares with this reading.
    last_ = now;
}

void Narrator::tellNewAlerts(size_t from) {
    // Reads the controller's own list, which holds the items counted as alertItems.
    const auto& items = alertItems()->activeItems;
    for (size_t i = from; i < items.size(); ++i) say(alarmDescription(items[i]) + " goes off: its alert comes up.");
}

void Narrator::tellBulletins(size_t from) {
    const auto& shown = shell_.bulletinsShown();
    for (size_t i = from; i < shown.size(); ++i) {
        const SpringBoard::ShownBulletin& bulletin = shown[i];
        // The Clock's own section gets its own wording; others are named by their section ID, or
        // "none".
        std::string line = bulletin.sectionID == SpringBoard::Label("com.apple.mobiletimer")
                               ? "The Clock's bulletin comes up"
                               : "A bulletin of " + quoted(bulletin.sectionID) + " comes up";
        line += ": unlock label " + quoted(bulletin.unlockActionLabel) + ", lock screen slider " +
                quoted(bulletin.fullUnlockActionLabel);
        // The override is told only when the bulletin has one.
        if (bulletin.unlockActionLabelOverride)
            line += ", label override " + quoted(bulletin.unlockActionLabelOverride);
        say(line + ".");
    }
}

void Narrator::tellSoundStart() {
    say(theSound() + " starts at volume " + volumeText(shell_.playerVolume()) + ".");
    std::string ringer = SpringBoard::ringerMuted() ? "the ringer is muted" : "the ringer is on";
    // With no vibration decision, the line about vibrating is left out.
    if (std::optional<bool> vibrates = shell_.vibrationDecision())
        say(std::string(*vibrates ? "The phone vibrates" : "The phone does not vibrate") + " (" + ringer + ").");
}

// A change of the playing sound's volume as it starts is part of the start,
// told above; the indicator is told whenever the volume moved or a sound
// started, so that one that stays hidden is told too.
void Narrator::tellVolumeChanges(bool soundStarted, bool indicatorBuilt) {
    std::vector<VolumeChange> changes = std::move(volumeChanges_);
    // The vector moved from is in a valid but unspecified state; clear() leaves it empty for the
    // changes until the next look.
    volumeChanges_.clear();
    for (const VolumeChange& change : changes) {
        // A category's volume is always told; the playing sound's own volume is left out when the
        // sound just started, since the start line already gave it.
        if (!change.category.empty())
            say("The " + lowercased(change.category) + " volume is set to " + volumeText(change.volume) + ".");
        else if (!soundStarted) say(theSound() + "'s volume changes to " + volumeText(change.volume) + ".");
    }
    // The "stays hidden" line comes only when something could have raised the indicator: a sound
    // started or a volume changed.
    if (indicatorBuilt) say("The volume indicator appears.");
    else if (soundStarted || !changes.empty()) say("The volume indicator stays hidden.");
}

void Narrator::tellRingtoneVolume() {
    float volume = shell_.ringtoneVolume();
    std::string line = "The ringtone volume is " + volumeText(volume);
    // The first telling becomes the baseline; later ones compare by two-decimal text, so 0.601 and
    // 0.6 both read "0.60" and count as the same.
    if (!firstRingtoneVolume_) firstRingtoneVolume_ = volume;
    else if (volumeText(*firstRingtoneVolume_) == volumeText(volume)) line += ", as before the alarm";
    else line += " (" + volumeText(*firstRingtoneVolume_) + " before the alarm)";
    say(line + ".");
}

}  // namespace SpringBoard::app
