/*
 * Puts the account service on HTTPS at the loopback address. Start builds the parts in order of
 * need: identity, log, store, service, then the TLS server, which is bound before a thread begins
 * to listen on it. For each request a handler lower-cases the header names, lets
 * AccountService::Handle answer and sends the result as JSON. Stop ends the listening and joins
 * the thread.
 */
#include "tools/account/AccountServer.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <map>

namespace accountservice {
namespace {

// Keep in step with the paths in AccountService::Handle: one missing here never reaches it, and
// one missing there gets its 404.
constexpr const char* kPaths[] = {"/api/usersys/getVerifyCode", "/api/usersys/phoneLogin",
                                  "/api/usersys/tokenLogin",    "/api/report/heartbeat",
                                  "/api/usersys/signOut",       "/api/antiAddiction/verify",
                                  "/api/antiAddiction/query"};

std::string Lower(std::string text) {
    // Goes through unsigned char because std::tolower is undefined for the negative values a plain
    // char can hold.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

AccountServer::AccountServer(std::filesystem::path folder) : folder_(std::move(folder)) {}

AccountServer::~AccountServer() {
    // Destroying a std::thread that is still joinable ends the program, so it is joined before the
    // members go.
    Stop();
}

bool AccountServer::Start(int port, std::string& problem) {
    identity_ = ServiceIdentity::LoadOrCreate(folder_, problem);
    if (!identity_) return false;
    log_ = std::make_unique<ServiceLog>(folder_ / "service.log");
    if (!store_.Open(folder_ / "accounts.sqlite", problem)) return false;
    // The service keeps references to the store and the log; the class declares both before it, so
    // they outlive it.
    service_ = std::make_unique<AccountService>(*identity_, store_, *log_, folder_);

    server_ = std::make_unique<httplib::SSLServer>(identity_->certificate.c_str(), identity_->key.c_str());
    if (!server_->is_valid()) {
        problem = "the certificate in " + folder_.string() + " cannot be served";
        return false;
    }
    server_->set_payload_max_length(64 * 1024);
    // Without the library's SO_REUSEPORT: a second service on a taken port must fail, not share it.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // An idle client connection must not hold up a stop for long.
    server_->set_keep_alive_timeout(1);
    for (const char* path : kPaths) {
        server_->Post(path, [this](const httplib::Request& request, httplib::Response& response) {
            std::map<std::string, std::string> headers;
            for (const auto& [name, value] : request.headers)
                headers[Lower(name)] = value;
            const ServiceAnswer answer = service_->Handle(request.path, headers, request.body);
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
        });
    }
    // Port 0 lets the system choose, and port_ takes the number it gave, so BaseUrl is right in
    // both cases.
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            problem = "no free port on 127.0.0.1";
            return false;
        }
    } else {
        if (!server_->bind_to_port("127.0.0.1", port)) {
            problem = "port " + std::to_string(port) + " on 127.0.0.1 cannot be had";
            return false;
        }
        port_ = port;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Until it runs, a stop would not reach it.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    log_->Write("listening on " + BaseUrl());
    return true;
}

void AccountServer::Stop() {
    // The stop has to come first, since the join waits for the listening to return. Both checks
    // let Stop run before a Start and more than once.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace accountservice
