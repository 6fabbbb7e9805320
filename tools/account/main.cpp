// stonetower-account: the game's own account service on 127.0.0.1.
//   stonetower-account --data-dir DIR --port N [--exit-with-parent]
//   stonetower-account --data-dir DIR set-account PHONE [--identity-status S]
//                      [--refuse-code C --refuse-msg TEXT] [--play-time N]
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tools/account/AccountServer.h"
#include "tools/account/AdminCommand.h"

namespace {

constexpr const char* kUsage =
    "usage: stonetower-account --data-dir DIR --port N [--exit-with-parent]\n"
    "       stonetower-account --data-dir DIR set-account PHONE [--identity-status S]\n"
    "                          [--refuse-code C --refuse-msg TEXT] [--play-time N]\n";

int Fail(const std::string& problem) {
    std::fprintf(stderr, "stonetower-account: %s\n", problem.c_str());
    return 2;
}

}  // namespace

// Runs in one of two modes: set-account edits the store and exits, otherwise the server runs until
// a stop signal. Exit code 0 is success; 2 covers usage, start and command errors.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string folder;
    int port = -1;
    bool exitWithParent = false;
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        if (arguments[i] == "--data-dir" && i + 1 < arguments.size()) {
            folder = arguments[++i];
        } else if (arguments[i] == "--port" && i + 1 < arguments.size()) {
            try {
                port = std::stoi(arguments[++i]);
            } catch (const std::exception&) {
                return Fail("--port needs a number");
            }
        } else if (arguments[i] == "--exit-with-parent") {
            exitWithParent = true;
        } else if (arguments[i] == "set-account") {
            // Everything after this word belongs to the command, so --data-dir has to come before
            // it. In "--data-dir D set-account 5 --play-time 60", i stops at 2 and SetAccount gets
            // the three texts after it.
            break;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (folder.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (i < arguments.size()) {
        std::string problem;
        const int code = accountservice::AdminCommand::SetAccount(
            folder,
            std::vector<std::string>(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end()),
            problem);
        return code == 0 ? 0 : Fail(problem);
    }
    // The initial -1 fails here, so a missing --port prints the usage; 0 passes.
    if (port < 0 || port > 65535) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // Stopped by SIGTERM or SIGINT: a thread waits for them, the server stops cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked before the server starts because new threads inherit the mask; otherwise a signal
    // could end the process in one of them instead of reaching sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    accountservice::AccountServer server(folder);
    std::string problem;
    if (!server.Start(port, problem)) return Fail(problem);
    std::printf("listening on %s\n", server.BaseUrl().c_str());
    // Stdout into a pipe is block-buffered, so without the flush a reader waiting for this line
    // would not get it yet.
    std::fflush(stdout);
    // Started by the game: it ends when the game does, also when the game could not stop it.
    const pid_t parent = getppid();
    std::thread watcher;
    if (exitWithParent) {
        watcher = std::thread([parent] {
            // getppid changes once the parent has ended and this process is handed to another,
            // which is noticed within about half a second. The signal then takes the same stop
            // path as one from outside.
            while (getppid() == parent)
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            kill(getpid(), SIGTERM);
        });
        // Detached because destroying a joinable thread at the end of main would end the program
        // abnormally.
        watcher.detach();
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
