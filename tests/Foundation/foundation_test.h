// A phone process for Foundation tests: its own device root, and an
// autorelease pool for the objects that convenience constructors hand out.
#pragma once

#include <device/temporary_root.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

class FoundationTest : public ::testing::Test {
protected:
    device::TemporaryRoot root;
    objc::AutoreleasePool pool;
};
