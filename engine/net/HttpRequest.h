#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTPS POST: the raw body, the headers in the order they are sent, the time-out.
struct HttpRequest {
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 10.0;
};

// How an exchange ended. `networkError`: no answer came (no connection, unresolved host, time-out,
// a certificate that does not verify, an address refused before sending); `httpError`: the server
// answered with an error status. `error` describes either; `code` is the HTTP status (0 when no
// answer came).
struct HttpResponse {
    long code = 0;
    std::string text;
    bool networkError = false;
    bool httpError = false;
    std::string error;
};

}  // namespace engine
