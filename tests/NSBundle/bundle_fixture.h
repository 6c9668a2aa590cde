// A phone process with a bundle folder of its own in a fresh device root.
#pragma once

#include <Foundation/NSBundle.h>
#include <device/device_root.h>
#include <device/temporary_root.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

inline constexpr std::string_view bundleFolder = "/Library/PreferenceBundles/Chimes.bundle";

// Writes `bytes` to the file at `name` inside the bundle folder.
inline void writeBundleFile(std::string_view name, std::string_view bytes) {
    std::filesystem::path file = device::resolve(std::string(bundleFolder) + "/" + std::string(name));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class BundleTest : public ::testing::Test {
protected:
    BundleTest() { std::filesystem::create_directories(device::resolve(bundleFolder)); }
    ~BundleTest() override { NSBundleSetLoader(nullptr); }

    objc::Strong<NSBundle> bundle() const { return NSBundleUncachedWithPath(bundleFolder); }

    device::TemporaryRoot root;
    objc::AutoreleasePool pool;
};
