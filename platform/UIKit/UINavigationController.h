// UINavigationController: a stack of view controllers of which the top one
// shows, under a navigation bar and over an optional toolbar. It owns the
// controllers on its stack; each navigation item on the stack points at
// the controller's bar.
#pragma once

#include <UIKit/UIViewController.h>

#include <vector>

struct UINavigationController : UIViewController {
    std::vector<objc::Strong<UIViewController>> stack;  // the root first
    objc::Strong<UIView> navigationBar;                 // a UINavigationBar, made on first use
    objc::Strong<UIView> toolbar;                       // a UIToolbar, made on first use
    bool toolbarHidden = true;
    bool navigationBarHidden = false;

    static Class cls();
};
