/*
 * Tests that BKSTerminateApplicationForReasonAndReportWithDescription is found only once its
 * framework is in the device root, and that each call is recorded there with its arguments, in
 * call order. Each test runs in its own temporary device root.
 */
#include <BackBoardServices/BKSTerminateApplication.h>

#include <device/device_root.h>
#include <device/temporary_root.h>
#include <device/termination_requests.h>
#include <libsystem/dlfcn.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using TerminateFn = decltype(&BKSTerminateApplicationForReasonAndReportWithDescription);

TerminateFn lookUpTerminate() {
    // Looks the function up through the device's dlopen and dlsym; the first test expects null
    // when the framework is absent.
    void* handle = libsystem::dlopen(BKSFrameworkPath, RTLD_LAZY);
    return reinterpret_cast<TerminateFn>(
        libsystem::dlsym(handle, "BKSTerminateApplicationForReasonAndReportWithDescription"));
}

void installFramework() {
    std::filesystem::path target = device::resolve(BKSFrameworkPath);
    std::filesystem::create_directories(target.parent_path());
    // Puts the framework file at its phone path in the temporary root, making its parent folders
    // first.
    std::filesystem::copy_file(STAGED_BACKBOARDSERVICES, target);
}

TEST(TerminateApplication, ADeviceWithoutTheFrameworkHasNoFunction) {
    device::TemporaryRoot root;
    EXPECT_EQ(lookUpTerminate(), nullptr);
}

TEST(TerminateApplication, RequestsReachTheDeviceRecordInOrder) {
    device::TemporaryRoot root;
    installFramework();
    TerminateFn terminate = lookUpTerminate();
    ASSERT_NE(terminate, nullptr);

    // Covers a negative reason, a description with a pipe, a backslash and a newline, and
    // all-empty arguments, each expected back unchanged.
    const std::vector<device::TerminationRequest> requests = {
        {"com.apple.mobiletimer", 1, true, "Settings changed"},
        {"com.apple.Preferences", -7, false, "a|b\\c\nsecond line"},
        {"", 0, false, ""},
    };
    for (const auto& r : requests)
        terminate(NSStringFromStd(r.bundleIdentifier), r.reason, r.report, NSStringFromStd(r.description));
    // Null strings are recorded as empty ones, as the expected list shows.
    terminate(nullptr, 2, true, nullptr);

    std::vector<device::TerminationRequest> expected = requests;
    expected.push_back({"", 2, true, ""});
    EXPECT_EQ(device::terminationRequests(), expected);
}

}  // namespace
