// Runs one store operation and its baseline, for counting instructions
// under callgrind (see callgrind_store.sh):
//   store_count OPERATION ALARMS ITERATIONS
// Each runs in a function of its own, so that callgrind can count it alone.
#include "store_subjects.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" {

[[gnu::noinline]] void count_operation(const bench::StoreOperation& subject, long n) {
    for (long i = 0; i < n; ++i) subject.operation();
}

[[gnu::noinline]] void count_baseline(const bench::StoreOperation& subject, long n) {
    for (long i = 0; i < n; ++i) subject.baseline();
}
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: store_count OPERATION ALARMS ITERATIONS\n");
        return 2;
    }
    bench::StoreShell shell;
    for (const bench::StoreOperation& subject : bench::storeOperations(std::atoi(argv[2]))) {
        if (std::string_view(subject.name) != argv[1]) continue;
        // Once each first, so that neither counts what only a first run does.
        subject.operation();
        subject.baseline();
        count_operation(subject, std::atol(argv[3]));
        count_baseline(subject, std::atol(argv[3]));
        return 0;
    }
    std::fprintf(stderr, "store_count: no operation %s\n", argv[1]);
    return 2;
}
