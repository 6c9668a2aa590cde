// A settings page in a test process: its own device root, a bundle folder
// set as the main bundle (so that pages defined here read their plists from
// it), and a window whose navigation controller shows the page.
#pragma once

#include <CoreFoundation/CFNotificationCenter.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UITableView.h>
#include <device/device_root.h>
#include <device/temporary_root.h>
#include <objc/class_builder.h>
#include <objc/handles.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The same folder as the bundle tests; made the main bundle so that pages load their plists from
// it by name.
inline constexpr const char* pageBundle = "/Library/PreferenceBundles/Chimes.bundle";

// A row as the user reads it.
struct PageRow {
    // The defaults let expectations name only the text, as in {"Reset"}, and leave switchOn empty
    // for a row without a switch.
    PageRow(std::string text = "", std::string detail = "", std::optional<bool> switchOn = {}, bool checked = false)
        : text(std::move(text)), detail(std::move(detail)), switchOn(switchOn), checked(checked) {}
    std::string text;
    std::string detail;
    std::optional<bool> switchOn;  // none without a switch
    bool checked = false;
    // Compares all four fields, so a missing switch differs from a switch that is off.
    friend bool operator==(const PageRow&, const PageRow&) = default;
};

// gtest uses this to print rows in failed comparisons; "-" marks a row without a switch.
inline void PrintTo(const PageRow& row, std::ostream* out) {
    *out << "{" << row.text << ", " << row.detail << ", " << (row.switchOn ? (*row.switchOn ? "on" : "off") : "-")
         << (row.checked ? ", checked" : "") << "}";
}

// Counts the Darwin notifications of each name that reach this process.
class DarwinObserver {
public:
    // Registers this object once per name with immediate delivery.
    explicit DarwinObserver(std::initializer_list<const char*> names) {
        for (const char* name : names)
            CFNotificationCenterAddObserver(CFNotificationCenterGetDarwinNotifyCenter(), this, &received,
                                            NSStringFromStd(name).get(), nullptr,
                                            CFNotificationSuspensionBehaviorDeliverImmediately);
    }
    // Removes every registration for this object, so callbacks stop before counts_ is destroyed.
    ~DarwinObserver() { CFNotificationCenterRemoveEveryObserver(CFNotificationCenterGetDarwinNotifyCenter(), this); }

    int count(const std::string& name) const {
        auto found = counts_.find(name);
        // A name never received counts as 0 without adding a map entry.
        return found == counts_.end() ? 0 : found->second;
    }

private:
    static void received(CFNotificationCenterRef, void* observer, CFStringRef name, const void*, CFDictionaryRef) {
        // observer is the this pointer given at registration; a name's entry starts at zero on its
        // first arrival.
        ++static_cast<DarwinObserver*>(observer)->counts_[StdStringFromNSString(name)];
    }
    std::map<std::string, int> counts_;
};

class SettingsPage : public ::testing::Test {
protected:
    // Members are built before the body runs, so root already exists when the folder is created.
    SettingsPage() {
        std::filesystem::create_directories(device::resolve(pageBundle));
        NSBundleSetMainBundlePath(pageBundle);
    }
    ~SettingsPage() override {
        // Detaches the navigation before window and navigation are released, then clears the main
        // bundle path so later tests see none.
        msg<void>(window, "setRootViewController:"_sel, nil);
        NSBundleSetMainBundlePath("");
    }

    static void writeFile(const std::string& phonePath, const std::string& contents) {
        std::filesystem::path file = device::resolve(phonePath);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << contents;
    }

    static void writePlist(const std::string& phonePath, const std::string& body) {
        // Wraps the body in the XML declaration and plist element, so callers write only the
        // dictionary.
        writeFile(phonePath,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n");
    }

    // Shows a new page of `cls` as the root of a window's navigation.
    void show(Class cls) {
        // adopt balances alloc and init; once page goes out of scope, the navigation controller is
        // left holding the page.
        objc::Strong<objc_object> page = objc::adopt(msg(msg(cls, "alloc"_sel), "init"_sel));
        CGRect bounds = CGRectMake(0, 0, 375, 667);
        // Each call replaces the previous window and navigation.
        window = objc::adopt(msg(msg(objc_getClass("UIWindow"), "alloc"_sel), "initWithFrame:"_sel, bounds));
        navigation = objc::adopt(msg(msg(objc_getClass("UINavigationController"), "alloc"_sel),
                                     "initWithRootViewController:"_sel, page.get()));
        msg<void>(window, "setRootViewController:"_sel, navigation.get());
        msg<void>(window, "makeKeyAndVisible"_sel);
    }

    id top() const { return msg(navigation, "topViewController"_sel); }
    id table() const { return msg(top(), "table"_sel); }

    // NSIndexPathMake takes the row first, then the section.
    id cellAt(NSInteger section, NSInteger row) const {
        return msg(table(), "cellForRowAtIndexPath:"_sel, NSIndexPathMake(row, section).get());
    }

    // The rows of the page in front, by section.
    std::vector<std::vector<PageRow>> rows() const {
        std::vector<std::vector<PageRow>> sections;
        // Section and row counts are asked again on each pass, so they reflect the page in front
        // at that moment.
        for (NSInteger s = 0; s < msg<NSInteger>(table(), "numberOfSections"_sel); ++s) {
            sections.emplace_back();
            for (NSInteger r = 0; r < msg<NSInteger>(table(), "numberOfRowsInSection:"_sel, s); ++r) {
                id cell = cellAt(s, r);
                PageRow row{StdStringFromNSString(msg(msg(cell, "textLabel"_sel), "text"_sel)),
                            StdStringFromNSString(msg(msg(cell, "detailTextLabel"_sel), "text"_sel))};
                id control = msg(cell, "accessoryView"_sel);
                if (control && objc_isKindOfClass(control, objc_getClass("UISwitch")))
                    row.switchOn = msg<BOOL>(control, "isOn"_sel);
                // 3 is UIKit's checkmark accessory type.
                row.checked = msg<NSInteger>(cell, "accessoryType"_sel) == 3;
                sections.back().push_back(row);
            }
        }
        return sections;
    }

    std::string footer(NSInteger section) const {
        return StdStringFromNSString(msg(top(), "tableView:titleForFooterInSection:"_sel, table(), section));
    }

    // Goes through the table's own tap handling, so selection behaves as it does for a user.
    void tap(NSInteger section, NSInteger row) { UIKit::tapTableViewRow(table(), NSIndexPathMake(row, section).get()); }

    // The user's flip of the row's switch.
    void flip(NSInteger section, NSInteger row, bool on) {
        id control = msg(cellAt(section, row), "accessoryView"_sel);
        // setOn:animated: alone sends no events, so the value-changed event (1 << 12 in UIKit) is
        // sent next, as a user's flip would.
        msg<void>(control, "setOn:animated:"_sel, on, YES);
        msg<void>(control, "sendActionsForControlEvents:"_sel, NSUInteger{1 << 12});
    }

    static objc::Strong<objc_object> storedPreferences(const std::string& domain) {
        // Reads the domain's plist from the preferences folder under the device root, so tests see
        // exactly what the page wrote.
        return NSPropertyListFromFile("/var/mobile/Library/Preferences/" + domain + ".plist");
    }

    // Declared first, so it is built before, and destroyed after, the pool and the UI objects.
    device::TemporaryRoot root;
    // Drains autoreleased objects such as stored() results when the test ends, after window and
    // navigation are released.
    objc::AutoreleasePool pool;
    objc::Strong<objc_object> window;
    objc::Strong<objc_object> navigation;
};
