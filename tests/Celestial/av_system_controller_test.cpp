/*
 * Tests the shared AVSystemController: one instance, a volume for each category, clamping to 0 to
 * 1, a failing read, and which sets post SystemVolumeDidChange.
 */
#include "volume_observer.h"

#include <Celestial/AVSystemController.h>
#include <Celestial/AVSystemControllerControls.h>
#include <Foundation/NSDictionary.h>

namespace {

using AVSystemControllerTest = CelestialTest;

id shared() {
    return msg(objc_getClass("AVSystemController"), "sharedAVSystemController"_sel);
}

// Starts at -1, so a read that writes nothing shows as -1; answered, when given, gets the BOOL
// result.
float readVolume(const char* category, BOOL* answered = nullptr) {
    float volume = -1;
    BOOL ok = msg<BOOL>(shared(), "getVolume:forCategory:"_sel, &volume, NSStringFromStd(category));
    if (answered) *answered = ok;
    return volume;
}

// The volumes start at 0.75 for Ringtone and 0.5 for Alarm.
TEST_F(AVSystemControllerTest, KeepsAVolumePerCategory) {
    EXPECT_EQ(shared(), shared());
    BOOL answered = NO;
    EXPECT_FLOAT_EQ(readVolume("Ringtone", &answered), 0.75f);
    EXPECT_TRUE(answered);
    EXPECT_FLOAT_EQ(readVolume("Alarm"), 0.5f);

    struct Case {
        float set;
        float kept;
    };
    // Each case sets Alarm and checks both the controller and Celestial::volumeForCategory: 1.5 is
    // held at 1 and -0.5 at 0, while Ringtone stays.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}}) {
        EXPECT_TRUE(msg<BOOL>(shared(), "setVolumeTo:forCategory:"_sel, c.set, "Alarm"_ns));
        EXPECT_FLOAT_EQ(readVolume("Alarm"), c.kept) << c.set;
        EXPECT_FLOAT_EQ(Celestial::volumeForCategory("Alarm"), c.kept);
    }
    EXPECT_FLOAT_EQ(readVolume("Ringtone"), 0.75f);
    // A nil category is refused with NO.
    EXPECT_FALSE(msg<BOOL>(shared(), "setVolumeTo:forCategory:"_sel, 0.1f, nil));
}

TEST_F(AVSystemControllerTest, AFailingReadAnswersNoAndWritesNothing) {
    Celestial::setVolumeReadingFails(true);
    BOOL answered = YES;
    // While reading fails the answer is NO and the volume stays -1, as nothing was written.
    EXPECT_FLOAT_EQ(readVolume("Ringtone", &answered), -1.0f);
    EXPECT_FALSE(answered);

    Celestial::setVolumeReadingFails(false);
    EXPECT_FLOAT_EQ(readVolume("Ringtone", &answered), 0.75f);
    EXPECT_TRUE(answered);
}

TEST_F(AVSystemControllerTest, EverySetIsAnnouncedButTheControlsAreSilent) {
    observe(AVSystemController_SystemVolumeDidChangeNotification);
    // Celestial::setVolumeForCategory changes the volume without posting, as the empty received
    // list shows.
    Celestial::setVolumeForCategory("Ringtone", 0.4f);
    EXPECT_FLOAT_EQ(readVolume("Ringtone"), 0.4f);
    EXPECT_TRUE(observer->received.empty());

    // A set through the controller posts even when the volume is unchanged, so two sets give two
    // notifications.
    msg<BOOL>(shared(), "setVolumeTo:forCategory:"_sel, 0.4f, "Ringtone"_ns);  // unchanged, still shown
    msg<BOOL>(shared(), "setVolumeTo:forCategory:"_sel, 0.9f, "Ringtone"_ns);
    ASSERT_EQ(observer->received.size(), 2u);
    NSNotification* last = observer->received.back();
    EXPECT_EQ(last->object.get(), shared());
    // The notification carries the category and the new volume in userInfo, under the two
    // parameter keys.
    id category = msg(last->userInfo, "objectForKey:"_sel,
                      NSStringFromStd(AVSystemController_AudioCategoryNotificationParameter));
    id volume =
        msg(last->userInfo, "objectForKey:"_sel, NSStringFromStd(AVSystemController_AudioVolumeNotificationParameter));
    EXPECT_TRUE(NSStringEquals(category, "Ringtone"));
    EXPECT_FLOAT_EQ(msg<float>(volume, "floatValue"_sel), 0.9f);
}

}  // namespace
