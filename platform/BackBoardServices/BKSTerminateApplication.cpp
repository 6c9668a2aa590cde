/*
 * Passes each termination request, with its bundle identifier, reason, report flag and description
 * converted to std::string, to device::recordTerminationRequest.
 */
#include <BackBoardServices/BKSTerminateApplication.h>

#include <device/termination_requests.h>

void BKSTerminateApplicationForReasonAndReportWithDescription(CFStringRef bundleIdentifier, int32_t reason, bool report,
                                                              CFStringRef description) {
    device::recordTerminationRequest(
        {StdStringFromNSString(bundleIdentifier), reason, report, StdStringFromNSString(description)});
}
