#pragma once

#include <filesystem>
#include <memory>

#include "engine/net/HttpExchange.h"
#include "engine/net/HttpRequest.h"

namespace engine {

// HTTPS POST on libcurl's multi interface, driven from the main thread by polling. Peer and host
// verification are always on; an address that is not HTTPS is refused before anything is sent.
// Nothing of a request (body, headers) is ever printed: curl's verbose output stays off.
class HttpClient {
  public:
    static std::shared_ptr<HttpExchange> Post(HttpRequest request);
    // Moves every open transfer on as far as it can go without waiting.
    static void Poll();

    // Trust this certificate (PEM) alone instead of the system's authorities; an empty path gives
    // the system's back.
    static void SetTrustedCertificate(const std::filesystem::path& file);
    static const std::filesystem::path& TrustedCertificate();

    static constexpr const char* kNotHttpsError = "refused: the address is not an https address";
};

}  // namespace engine
