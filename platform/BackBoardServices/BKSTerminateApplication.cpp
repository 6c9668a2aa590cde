#include <BackBoardServices/BKSTerminateApplication.h>

#include <device/termination_requests.h>

void BKSTerminateApplicationForReasonAndReportWithDescription(CFStringRef bundleIdentifier, int32_t reason,
                                                               Boolean report, CFStringRef description) {
    device::recordTerminationRequest(
        {StdStringFromNSString(bundleIdentifier), reason, report != 0, StdStringFromNSString(description)});
}
