/*
 * Runs the account service as a child process and obtains the settings to reach it. Start spawns
 * the program with its standard output on a pipe, waits for the line that names its address, then
 * reads id, secret and certificate from its data folder. The child's process id is the one piece
 * of state: it marks a running child, and Stop uses it to end and reap that child. An object holds
 * one child at a time.
 */
#include "account/client/LocalAccountService.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/services/Log.h"

extern char** environ;

namespace Ruvan {
namespace {

constexpr const char* kListening = "listening on ";

// One line from the pipe, waiting at most until the deadline; empty when none came.
std::string ReadLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is worked out anew each round, so interrupted calls or slowly arriving
        // bytes cannot stretch the wait past the deadline.
        if (left.count() <= 0) return {};
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return {};
        char c = 0;
        const ssize_t got = ::read(fd, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 means the pipe has ended, for example because the child exited; giving up
        // here saves waiting for the deadline.
        if (got <= 0) return {};
        if (c == '\n') return line;
        line += c;
        if (line.size() > 256) return {};
    }
}

}  // namespace

LocalAccountService::~LocalAccountService() {
    Stop();
}

std::string LocalAccountService::AddressOfLine(const std::string& line) {
    if (line.rfind(kListening, 0) != 0) return {};
    const std::string address = line.substr(std::strlen(kListening));
    if (address.rfind("https://127.0.0.1:", 0) != 0) return {};
    return address;
}

std::filesystem::path LocalAccountService::ProgramBesideExecutable() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return kProgramName;
    return self.parent_path() / kProgramName;
}

std::optional<AccountSettings> LocalAccountService::Start(const std::filesystem::path& program,
                                                          const std::filesystem::path& dataFolder, int port) {
    // A second Start ends the earlier child first, since its process id would otherwise be
    // overwritten and lost.
    Stop();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec)) {
        engine::Log::Error("the local account service cannot start: " + program.string() + " is missing");
        return std::nullopt;
    }
    int pipeEnds[2];
    // Both ends close on exec, so the child keeps just the copy that dup2 makes as its standard
    // output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        engine::Log::Error(std::string("the local account service cannot start: ") + std::strerror(errno));
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const std::string programText = program.string();
    const std::string folderText = dataFolder.string();
    const std::string portText = std::to_string(port);
    std::vector<std::string> arguments = {programText, "--data-dir", folderText,
                                          "--port",    portText,     "--exit-with-parent"};
    std::vector<char*> argv;
    // argv points into these strings, so `arguments` must neither change nor go away before the
    // spawn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, programText.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed before reading: while it stays open, the pipe would not
    // report its end when the child dies.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // posix_spawn returns the error number itself instead of setting errno.
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        engine::Log::Error(std::string("the local account service cannot start: ") + std::strerror(spawned));
        return std::nullopt;
    }
    // Stored before the wait, so Stop can end a child that never reports its address.
    pid_ = pid;
    const std::string line =
        ReadLine(pipeEnds[0], std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds));
    ::close(pipeEnds[0]);
    const std::string address = AddressOfLine(line);
    if (address.empty()) {
        engine::Log::Error("the local account service did not start (see " +
                           (dataFolder / "service.log").string() + ")");
        Stop();
        return std::nullopt;
    }
    engine::Log::Info("the local account service listens on " + address);
    return AccountSettings::FromServiceFolder(dataFolder, address);
}

void LocalAccountService::Stop() {
    // Also keeps -1 away from kill, where it would address every process the game may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // A short wait for its clean end, then it is made to end.
    for (int i = 0; i < 50; ++i) {
        // With WNOHANG the result is 0 while the child still runs. 50 rounds of 20 ms allow it
        // about one second.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Cleared once the child is reaped, as the system may give the same number to another process;
    // a repeated Stop then does nothing.
    pid_ = -1;
}

}  // namespace Ruvan
