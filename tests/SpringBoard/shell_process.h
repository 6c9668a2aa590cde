// A system shell process: its own device root, the shell's classes and the
// Clock's (as the shell has them), and the shell started.
#pragma once

#include <MobileTimer/MobileTimer.h>
#include <SpringBoard/Shell.h>
#include <SpringBoard/SpringBoard.h>
#include <device/temporary_root.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

struct ShellClasses {
    explicit ShellClasses(bool withClock = true) {
        if (withClock) MobileTimerRegisterClasses();
        SpringBoardRegisterClasses();
    }
};

class ShellProcess : public ::testing::Test {
protected:
    device::TemporaryRoot root;
    objc::AutoreleasePool pool;
    ShellClasses classes;
    SpringBoard::Shell shell;
};
