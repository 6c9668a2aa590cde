// The main of every test program. A case runs in a process of its own, as
// the phone runs an app: it starts with freshly loaded libraries and their
// globals as they load, and leaves nothing behind for another case. CTest
// asks for one case at a time (a filter that names one), which the program
// runs as GoogleTest does; run whole, or with a filter that picks several
// cases, it runs each of them in a child process, one after the other, and
// sums them up.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// GoogleTest's patterns: '*' stands for any run of characters, '?' for one.
bool matches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*')
        return matches(pattern.substr(1), name) || (!name.empty() && matches(pattern, name.substr(1)));
    return !name.empty() && (pattern[0] == '?' || pattern[0] == name[0]) && matches(pattern.substr(1), name.substr(1));
}

bool matchesAny(std::string_view patterns, std::string_view name) {
    while (true) {
        size_t end = patterns.find(':');
        if (matches(patterns.substr(0, end), name)) return true;
        if (end == std::string_view::npos) return false;
        patterns.remove_prefix(end + 1);
    }
}

// "POSITIVE[-NEGATIVE]", each a list of patterns separated by ':'; an empty
// positive part selects every case.
bool selectedByFilter(const std::string& filter, const std::string& name) {
    std::string_view all = filter;
    size_t dash = all.find('-');
    std::string_view positive = all.substr(0, dash);
    std::string_view negative = dash == std::string_view::npos ? std::string_view() : all.substr(dash + 1);
    return (positive.empty() || matchesAny(positive, name)) && (negative.empty() || !matchesAny(negative, name));
}

bool disabled(std::string_view name) {
    return name.starts_with("DISABLED_");
}

// The full names of the cases that GoogleTest would run, in its order.
std::vector<std::string> selectedCases() {
    std::vector<std::string> cases;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    std::string filter = GTEST_FLAG_GET(filter);
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& info = *suite.GetTestInfo(j);
            std::string name = std::string(suite.name()) + "." + info.name();
            if ((disabled(suite.name()) || disabled(info.name())) && !GTEST_FLAG_GET(also_run_disabled_tests)) continue;
            if (selectedByFilter(filter, name)) cases.push_back(name);
        }
    }
    return cases;
}

// In a child, only each case's own lines: its start, its failures and its
// end, without the program's header and summary around it.
class CaseLines : public testing::EmptyTestEventListener {
public:
    explicit CaseLines(testing::TestEventListener* printer) : printer_(printer) {}
    ~CaseLines() override { delete printer_; }
    void OnTestStart(const testing::TestInfo& info) override { printer_->OnTestStart(info); }
    void OnTestPartResult(const testing::TestPartResult& result) override { printer_->OnTestPartResult(result); }
    void OnTestEnd(const testing::TestInfo& info) override { printer_->OnTestEnd(info); }

private:
    testing::TestEventListener* printer_;
};

[[noreturn]] void runInChild(const std::string& name) {
    GTEST_FLAG_SET(filter, name);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new CaseLines(listeners.Release(listeners.default_result_printer())));
    std::exit(RUN_ALL_TESTS());
}

std::string tests(size_t count) {
    return std::to_string(count) + (count == 1 ? " test" : " tests");
}

// What became of a child: empty when its case passed.
std::string failureOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? "" : "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "ended in an unknown way";
}

int runEachInItsOwnProcess(const std::vector<std::string>& cases) {
    std::printf("[==========] Running %s, each in a process of its own.\n", tests(cases.size()).c_str());
    auto start = std::chrono::steady_clock::now();
    std::vector<std::pair<std::string, std::string>> failed;
    for (const std::string& name : cases) {
        std::fflush(nullptr);
        pid_t child = fork();
        if (child < 0) {
            failed.emplace_back(name, "could not be started");
            continue;
        }
        if (child == 0) runInChild(name);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        std::string failure = failureOf(status);
        if (failure.empty()) continue;
        // A case that took its process down said nothing of its end.
        if (WIFSIGNALED(status)) std::printf("[  FAILED  ] %s (%s)\n", name.c_str(), failure.c_str());
        failed.emplace_back(name, failure);
    }
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("[==========] %s ran. (%lld ms total)\n", tests(cases.size()).c_str(),
                static_cast<long long>(elapsed.count()));
    std::printf("[  PASSED  ] %s.\n", tests(cases.size() - failed.size()).c_str());
    if (failed.empty()) return 0;
    std::printf("[  FAILED  ] %s, listed below:\n", tests(failed.size()).c_str());
    for (const auto& [name, failure] : failed) std::printf("[  FAILED  ] %s (%s)\n", name.c_str(), failure.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    std::vector<std::string> cases = selectedCases();
    if (cases.size() <= 1) return RUN_ALL_TESTS();
    return runEachInItsOwnProcess(cases);
}
