#pragma once

#include <memory>

#include "engine/net/HttpRequest.h"

namespace engine {

// A request under way. It advances only when polled (IsDone polls), on the caller's thread, and
// never blocks. Dropping the last handle before the end abandons the transfer.
class HttpExchange {
  public:
    struct Transfer;

    explicit HttpExchange(std::unique_ptr<Transfer> transfer);
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;
    ~HttpExchange();

    bool IsDone();
    // Valid once IsDone.
    const HttpResponse& Response() const { return response_; }

    // The client's: ends the exchange with what the transfer gave.
    void Finish(HttpResponse response);
    Transfer* GetTransfer() { return transfer_.get(); }

  private:
    std::unique_ptr<Transfer> transfer_;
    HttpResponse response_;
    bool done_ = false;
};

}  // namespace engine
