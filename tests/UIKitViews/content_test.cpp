/*
 * Checks content-bearing parts of the UIKit layer: images loaded from phone paths, labels sized
 * from their text and font, the screen and device answering the settings they are given, and
 * appearance proxies. writePhoneFile and imageAt take the same phone path, and writing goes
 * through device::resolve, so a test writes a file and reads it back by one name. Each test runs
 * in a fresh UIKitTest fixture. The cases inside a test share that test's state.
 */
#include "uikit_test.h"

#include <Foundation/NSString.h>
#include <UIKit/UIKitControls.h>
#include <device/device_root.h>
#include <device/settings.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using ContentTest = UIKitTest;

// Creates the parent directories first, since the stream does not, then writes the bytes in binary
// mode so they land unchanged. An empty string leaves an empty file.
void writePhoneFile(const char* phonePath, const std::string& bytes) {
    std::filesystem::path file = device::resolve(phonePath);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The signature and an IHDR chunk saying 300 x 2 pixels.
std::string pngHeader() {
    // Each piece passes its length because the literals hold NUL bytes; without the count,
    // std::string would stop at the first one.
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    bytes += std::string("\0\0\x01\x2c\0\0\0\x02", 8);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

// Answers whatever imageWithContentsOfFile: returns for the phone path, nil included, so callers
// check for nil themselves.
id imageAt(const char* phonePath) {
    return msg(objc_getClass("UIImage"), "imageWithContentsOfFile:"_sel, NSStringFromStd(phonePath));
}

TEST_F(ContentTest, ImagesAreReadFromPhonePaths) {
    writePhoneFile("/Library/Images/icon.png", pngHeader());
    writePhoneFile("/Library/Images/photo.jpg", "\xff\xd8\xff\xe0 not a png");
    writePhoneFile("/Library/Images/empty.png", "");
    // Under POSIX, opening a FIFO for reading waits for a writer. This case expects nil, so it
    // also requires the loader to give up on the pipe without hanging the test.
    ASSERT_EQ(::mkfifo(device::resolve("/Library/Images/pipe.png").c_str(), 0644), 0);  // never written to
    struct Case {
        const char* path;
        bool made;
        CGSize size;
    };
    // Each case gives a file, whether an image is expected, and its size. Only the well-formed
    // header yields 300 by 2, and photo.jpg yields an image of zero size. The empty file, the
    // absent file and the pipe yield nil.
    for (const Case& c :
         {Case{"/Library/Images/icon.png", true, {300, 2}}, Case{"/Library/Images/photo.jpg", true, CGSizeZero},
          Case{"/Library/Images/empty.png", false, CGSizeZero}, Case{"/Library/Images/missing.png", false, CGSizeZero},
          Case{"/Library/Images/pipe.png", false, CGSizeZero}}) {
        id image = imageAt(c.path);
        EXPECT_EQ(image != nil, c.made) << c.path;
        // For the nil cases this also relies on a message to nil answering a zero size.
        EXPECT_EQ(msg<CGSize>(image, "size"_sel), c.size) << c.path;
    }
    EXPECT_EQ(imageAt(""), nil);

    // initWithImage: takes its frame from the image: origin 0,0 and the 300 by 2 size of icon.png.
    // adopt takes over the reference from alloc.
    objc::Strong<objc_object> view = objc::adopt(
        msg(msg(objc_getClass("UIImageView"), "alloc"_sel), "initWithImage:"_sel, imageAt("/Library/Images/icon.png")));
    EXPECT_EQ(frameOf(view), CGRectMake(0, 0, 300, 2));
}

// A new label reports a 17 point font and, with no text, fits into a zero size.
TEST_F(ContentTest, ALabelMeasuresItsTextByItsFont) {
    objc::Strong<UIView> label = makeView("UILabel");
    EXPECT_EQ(msg<CGFloat>(msg(label, "font"_sel), "pointSize"_sel), 17.0);
    EXPECT_EQ(msg<CGSize>(label, "sizeThatFits:"_sel, CGSizeZero), CGSizeZero);

    msg<void>(label, "setFont:"_sel, msg(objc_getClass("UIFont"), "boldSystemFontOfSize:"_sel, 10.0));
    struct Case {
        const char* text;
        NSInteger lines;
        CGSize offered;
        CGSize expected;
    };
    for (const Case& c :
         {Case{"Alarm", 1, {0, 0}, {30, 12}}, Case{"Wake ⏰", 1, {0, 0}, {36, 12}},  // characters, not bytes
          Case{"Two\nlines", 0, {0, 0}, {30, 24}}, Case{"Two\nlines", 1, {0, 0}, {30, 12}},
          Case{"abcdefghij", 0, {30, 0}, {30, 24}}, Case{"abcdefghij", 1, {30, 0}, {60, 12}}}) {
        msg<void>(label, "setNumberOfLines:"_sel, c.lines);
        msg<void>(label, "setText:"_sel, NSStringFromStd(c.text));
        EXPECT_EQ(msg<CGSize>(label, "sizeThatFits:"_sel, c.offered), c.expected) << c.text << " " << c.lines;
    }
    // sizeToFit uses the last case's state, ten letters on one line, so the frame becomes 60 by 12
    // and keeps its zero origin.
    msg<void>(label, "sizeToFit"_sel);
    EXPECT_EQ(frameOf(label), CGRectMake(0, 0, 60, 12));
}

// The screen and device objects are fetched once and asked again after the settings change, so
// they must read the current settings on each call rather than keep copies. Defaults are 375 by
// 667, idiom 0 and version 9.0.
TEST_F(ContentTest, TheScreenAndDeviceAnswerWhatTheDeviceIsSetTo) {
    id screen = msg(objc_getClass("UIScreen"), "mainScreen"_sel);
    id device = msg(objc_getClass("UIDevice"), "currentDevice"_sel);
    // mainScreen answers the same object on each call.
    EXPECT_EQ(msg(objc_getClass("UIScreen"), "mainScreen"_sel), screen);
    EXPECT_EQ(msg<CGRect>(screen, "bounds"_sel), CGRectMake(0, 0, 375, 667));
    EXPECT_EQ(msg<NSInteger>(device, "userInterfaceIdiom"_sel), 0);
    EXPECT_TRUE(NSStringEquals(msg(device, "systemVersion"_sel), "9.0"));

    UIKit::setMainScreenSize(CGSizeMake(768, 1024));
    UIKit::setUserInterfaceIdiom(1);
    // systemVersion follows the SystemVersion device setting, while screen size and idiom have
    // their own UIKit setters.
    device::setSetting("SystemVersion", "8.4");
    EXPECT_EQ(msg<CGRect>(screen, "bounds"_sel), CGRectMake(0, 0, 768, 1024));
    EXPECT_EQ(msg<NSInteger>(device, "userInterfaceIdiom"_sel), 1);
    EXPECT_TRUE(NSStringEquals(msg(device, "systemVersion"_sel), "8.4"));
}

// Proxies of the control classes record the properties those classes have.
TEST_F(ContentTest, SwitchesAndBarsTakeTheirAppearance) {
    // The proxies are set before the views are made, so the values reach views created afterwards.
    // Colours are compared by their components.
    msg<void>(msg(objc_getClass("UISwitch"), "appearance"_sel), "setOnTintColor:"_sel, UIColorMake(1, 0, 0, 1).get());
    msg<void>(msg(objc_getClass("UINavigationBar"), "appearance"_sel), "setBarTintColor:"_sel,
              UIColorMake(0, 0, 0, 1).get());
    EXPECT_EQ(colorOf(makeView("UISwitch"), "onTintColor"_sel), (UIColorRGBA{1, 0, 0, 1}));
    EXPECT_EQ(colorOf(makeView("UINavigationBar"), "barTintColor"_sel), (UIColorRGBA{0, 0, 0, 1}));
}

}  // namespace
