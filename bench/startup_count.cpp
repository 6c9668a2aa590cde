// Starts a system shell and injects the library, for counting the
// injection's instructions under callgrind (see callgrind_startup.sh): only
// `count_injection` is counted, the loader's whole run with the library's
// static initialisers.
#include "phone_process.h"

#include <MobileTimer/MobileTimer.h>
#include <SpringBoard/SpringBoard.h>

#include <cstdio>

extern "C" [[gnu::noinline]] size_t count_injection(testing_support::PhoneProcess& phone) {
    return phone.inject().size();
}

int main() {
    testing_support::PhoneOptions options;
    options.registerClasses = [] {
        SpringBoardRegisterClasses();
        MobileTimerRegisterClasses();
    };
    testing_support::PhoneProcess phone(options);
    std::printf("libraries injected: %zu\n", count_injection(phone));
    return 0;
}
