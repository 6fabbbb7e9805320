#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "account/client/AccountSettings.h"

namespace Ruvan {

// The project's own account service, started by the game when no account settings are given: the
// program "stonetower-account" beside the game's, with its data in the subfolder "account-service"
// of the game's data folder, on a free loopback port. Its application id, secret and certificate
// are read from that folder; the certificate is the only one trusted. It is stopped when the game
// ends (or this object goes).
class LocalAccountService {
  public:
    static constexpr const char* kFolderName = "account-service";
    static constexpr const char* kProgramName = "stonetower-account";
    static constexpr int kStartSeconds = 10;

    LocalAccountService() = default;
    LocalAccountService(const LocalAccountService&) = delete;
    LocalAccountService& operator=(const LocalAccountService&) = delete;
    ~LocalAccountService();

    // Starts the program and waits (at most kStartSeconds, before the first frame) for its
    // "listening on https://127.0.0.1:PORT". Nothing, logged, when it could not start.
    std::optional<AccountSettings> Start(const std::filesystem::path& program,
                                         const std::filesystem::path& dataFolder, int port = 0);
    void Stop();
    bool IsRunning() const { return pid_ > 0; }

    // The program beside the running executable.
    static std::filesystem::path ProgramBesideExecutable();
    // The base address in a "listening on ..." line; empty when the line is not one.
    static std::string AddressOfLine(const std::string& line);

  private:
    pid_t pid_ = -1;
};

}  // namespace Ruvan
