// The test programs' main runs each case in a process of its own: cases
// that would see each other's marks in one process pass, run whole too.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Process-wide, as a library's globals are.
int marks = 0;

TEST(CasePerProcess, TheFirstCaseFindsNoMark) {
    EXPECT_EQ(marks++, 0);
}

TEST(CasePerProcess, TheSecondCaseFindsNoMarkEither) {
    EXPECT_EQ(marks++, 0);
}

// Run only in the program run whole (see CMakeLists.txt): a case that
// takes its process down is reported, and the cases after it still run.
TEST(CasePerProcessCrash, ACaseThatCrashes) {
    std::abort();
}

TEST(CasePerProcessCrash, ACaseAfterTheCrash) {
    EXPECT_EQ(marks++, 0);
}

}  // namespace
