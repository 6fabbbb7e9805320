#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "tools/account/AccountService.h"
#include "tools/account/AccountStore.h"
#include "tools/account/ServiceIdentity.h"
#include "tools/account/ServiceLog.h"

namespace httplib {
class SSLServer;
}

namespace accountservice {

// The local account service on HTTPS: its data folder (identity, certificate, accounts, outbox,
// log) and a server on 127.0.0.1 answering the seven requests on its own threads.
class AccountServer {
  public:
    explicit AccountServer(std::filesystem::path folder);
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;
    ~AccountServer();

    // Binds 127.0.0.1:port (0: a free port) and serves on a thread; false with `problem` when the
    // folder or the port cannot be had.
    bool Start(int port, std::string& problem);
    // Serves on the calling thread until Stop (from a signal's watcher).
    void Stop();
    int Port() const { return port_; }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
    const ServiceIdentity& Identity() const { return *identity_; }
    AccountService& Service() { return *service_; }
    const std::filesystem::path& Folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::optional<ServiceIdentity> identity_;
    AccountStore store_;
    std::unique_ptr<ServiceLog> log_;
    std::unique_ptr<AccountService> service_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace accountservice
