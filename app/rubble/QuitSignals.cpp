#include "app/rubble/QuitSignals.h"

#include <csignal>

#include "engine/platform/Application.h"

namespace app {

namespace {

volatile std::sig_atomic_t caught = 0;

void AskToQuit(int signal) {
    caught = signal;
    // Only stores to an atomic flag, which is safe in a signal handler.
    engine::Application::Quit();
}

} // namespace

void CatchQuitSignals() {
    // Sets up the application's state now, so that the handler finds it made.
    engine::Application::IsQuitRequested();
    struct sigaction action {};
    action.sa_handler = AskToQuit;
    sigemptyset(&action.sa_mask);
    // A game stuck in its quit path still ends at the second signal.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

int QuitSignal() {
    return caught;
}

} // namespace app
