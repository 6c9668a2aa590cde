/*
 * Builds LoggingController at run time as a UIViewController subclass. Its loading and appearance
 * methods append "name selector" lines to a log the test hands in, and its appear methods also
 * note whether the view is in a window. makeLoggingController ties a new controller to a name and
 * to a test's log vector. The controller keeps only a pointer to the vector, so the vector must
 * outlive every call that writes to it.
 */
#include "logging_controller.h"

#include <Foundation/NSString.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UIView.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

// A controller with no log writes nothing.
void write(LoggingController* self, const char* what) {
    if (self->log) self->log->push_back(self->name + " " + what);
}

void loadView(LoggingController* self, SEL sel) {
    write(self, "loadView");
    // Calls the superclass's loadView after logging, so the view is still made; viewDidLoad only
    // logs.
    msgSuper<void>(LoggingController::cls(), self, sel);
}

void viewDidLoad(LoggingController* self, SEL) {
    write(self, "viewDidLoad");
}

// The name is a template argument, so each disappear selector gets its own function without
// storing anything per controller.
template <const char* Name>
void logAppearance(LoggingController* self, SEL, BOOL) {
    write(self, Name);
}

bool inWindow(LoggingController* self) {
    return msg(self->view, "window"_sel) != nil;
}

void logWillAppear(LoggingController* self, SEL, BOOL) {
    write(self, "viewWillAppear:");
    // Records window membership at viewWillAppear: time, which navigation tests compare with the
    // entries from viewDidAppear:.
    self->inWindowWhenWillAppear.push_back(inWindow(self));
}

void logDidAppear(LoggingController* self, SEL, BOOL) {
    write(self, "viewDidAppear:");
    self->inWindowWhenDidAppear.push_back(inWindow(self));
}

// Named arrays are used here because a string literal cannot be a template argument.
constexpr char willDisappear[] = "viewWillDisappear:";
constexpr char didDisappear[] = "viewDidDisappear:";

}  // namespace

Class LoggingController::cls() {
    // Registered on the first call and kept in a static for every later call.
    static const Class registered = objc::ClassBuilder<LoggingController>("LoggingController", UIViewController::cls())
                                        .method("loadView", &loadView)
                                        .method("viewDidLoad", &viewDidLoad)
                                        .method("viewWillAppear:", &logWillAppear)
                                        .method("viewDidAppear:", &logDidAppear)
                                        .method("viewWillDisappear:", &logAppearance<willDisappear>)
                                        .method("viewDidDisappear:", &logAppearance<didDisappear>)
                                        .registerClass();
    return registered;
}

objc::Strong<LoggingController> makeLoggingController(const std::string& name, std::vector<std::string>& log) {
    auto controller =
        objc::adopt(static_cast<LoggingController*>(msg(msg(LoggingController::cls(), "alloc"_sel), "init"_sel)));
    controller->name = name;
    controller->log = &log;
    return controller;
}
