/*
 * The handlers record the first SIGINT or SIGTERM in `received`, and the play checks it between
 * steps through stopIfInterrupted. A second signal restores the default action and raises it
 * again, which ends the process at once. endByInterruption raises the recorded signal, or SIGTERM
 * when none came, so the exit status shows that signal.
 */
#include "device/interruption.h"

#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include <signal.h>

namespace sim {

namespace {

// Holds the number of the first signal that came; 0 means none has.
volatile std::sig_atomic_t received = 0;

void onSignal(int signal) {
    if (received) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    received = signal;
}

}  // namespace

void noteInterruptions() {
    // Without SA_RESTART, so that a wait for an app stops with EINTR.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Flags stay zero, so there is no SA_RESTART, and both signals share one handler.
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

void stopIfInterrupted() {
    if (received) throw Interrupted{};
}

void endByInterruption() {
    int signal = received ? static_cast<int>(received) : SIGTERM;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // Reached only if the raise returns, for example when the signal is blocked; SIGINT (2) then
    // exits with status 130.
    std::_Exit(128 + signal);
}

}  // namespace sim
