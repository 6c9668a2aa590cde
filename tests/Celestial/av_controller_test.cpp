/*
 * Tests that an AVController's volume starts at 1, stays within 0 to 1 while playing, ignores NaN,
 * and is announced only while the player plays.
 */
#include "volume_observer.h"

#include <Celestial/AVController.h>

#include <cmath>

namespace {

using AVControllerTest = CelestialTest;

// A player's volume shows on screen only while it plays.
TEST_F(AVControllerTest, AnnouncesVolumeChangesWhilePlaying) {
    observe(AVController_VolumeDidChangeNotification);
    objc::Strong<objc_object> player = objc::adopt(msg(objc_getClass("AVController"), "new"_sel));
    EXPECT_FLOAT_EQ(msg<float>(player, "volume"_sel), 1.0f);

    // Before play the volume is stored but nothing is announced.
    msg<void>(player, "setVolume:"_sel, 0.3f);
    EXPECT_FLOAT_EQ(msg<float>(player, "volume"_sel), 0.3f);
    EXPECT_TRUE(observer->received.empty());

    msg<void>(player, "play"_sel);
    // 2.0 is held at 1.0 and announced once, with the player as the notification's object.
    msg<void>(player, "setVolume:"_sel, 2.0f);
    EXPECT_FLOAT_EQ(msg<float>(player, "volume"_sel), 1.0f);
    ASSERT_EQ(observer->received.size(), 1u);
    EXPECT_EQ(observer->received[0]->object.get(), player.get());

    msg<void>(player, "setVolume:"_sel, std::nanf(""));  // no number: the volume stays
    EXPECT_FLOAT_EQ(msg<float>(player, "volume"_sel), 1.0f);
    // -0.5 is held at 0; the count of two shows the NaN set announced nothing.
    msg<void>(player, "setVolume:"_sel, -0.5f);
    EXPECT_FLOAT_EQ(msg<float>(player, "volume"_sel), 0.0f);
    ASSERT_EQ(observer->received.size(), 2u);

    msg<void>(player, "stop"_sel);
    EXPECT_FALSE(msg<BOOL>(player, "isPlaying"_sel));
    msg<void>(player, "setVolume:"_sel, 0.5f);
    EXPECT_EQ(observer->received.size(), 2u);
}

}  // namespace
