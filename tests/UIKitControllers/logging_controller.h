// A view controller of the tests' own that writes its loading and
// appearance calls, named, into a shared log.
#pragma once

#include <UIKit/UIViewController.h>
#include <objc/handles.h>

#include <string>
#include <vector>

struct LoggingController : UIViewController {
    std::string name;
    std::vector<std::string>* log = nullptr;
    // For each viewWillAppear: and viewDidAppear:, whether the view stood in
    // a window then.
    std::vector<bool> inWindowWhenWillAppear;
    std::vector<bool> inWindowWhenDidAppear;

    static Class cls();
};

objc::Strong<LoggingController> makeLoggingController(const std::string& name, std::vector<std::string>& log);
