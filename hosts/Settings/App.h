// The Settings app in the current process, for tests and the device: it
// starts the app's UI as the app does at launch (the root list of
// preference bundles in a navigation controller) and plays a user's hands
// on it. Every action goes through the runtime, as UIKit's touches would.
// What is deferred runs on the main run loop, which only the caller
// advances (runMainLoop).
//
//   SettingsRegisterClasses();
//   Settings::App app;
//   app.openPage("Morning");     // loads the bundle, shows its page
//   app.setSwitch("Enabled", false);
//   app.runMainLoop();
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Settings {

// A row of the page in front as the user reads it.
struct Row {
    Row(std::string text = "", std::string detail = "", std::optional<bool> switchOn = {}, bool checked = false)
        : text(std::move(text)), detail(std::move(detail)), switchOn(switchOn), checked(checked) {}
    std::string text;
    std::string detail;
    std::optional<bool> switchOn;  // none without a switch
    bool checked = false;
    friend bool operator==(const Row&, const Row&) = default;
};

class App {
public:
    // A window whose root is a navigation controller over the root list; it
    // becomes key and visible, and the application becomes active. Loading
    // bundles goes through NSBundle, whose loader the app sets.
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs what is due on the main run loop now.
    void runMainLoop();

    // Back to the root list, then a tap on the entry with that label. False
    // when there is no such entry or nothing opened.
    bool openPage(const std::string& label);

    // --- the page in front
    // A tap on the first row with that text; false when there is none.
    bool tapRow(const std::string& text);
    // The user's flip of the switch of the row with that text; false when
    // the row has no switch.
    bool setSwitch(const std::string& text, bool on);
    // The navigation bar's back button; false on the root list.
    bool goBack();
    // The navigation bar's right item at `index`; false when there is none
    // or it sent nothing.
    bool pressNavigationButton(size_t index = 0);

    // --- readings; they send no message that changes anything
    id window() const;
    id navigationController() const;
    id topPage() const;
    std::string title() const;
    // The rows by section, as the table shows them (as of its last reload).
    std::vector<std::vector<Row>> rows() const;
    // Each section's footer; empty where there is none.
    std::vector<std::string> footers() const;

private:
    objc::Strong<objc_object> window_;
    objc::Strong<objc_object> navigation_;
};

}  // namespace Settings
