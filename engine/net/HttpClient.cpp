/*
 * Sends HTTPS POST requests through one shared curl multi handle without blocking the caller. Post
 * sets up a transfer and attaches it, Poll moves all attached transfers forward and hands each
 * finished one its response through Finish. There is no background thread: progress is made during
 * Post, Poll or IsDone, so an exchange has to be polled until done. A multi handle serves one
 * thread at a time, so these calls must not overlap.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <string>

namespace engine {

// curl holds pointers to body, received and errorText, so this struct must keep its address while
// the easy handle lives. The flag added is true while that handle is attached to the multi handle.
struct HttpExchange::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string received;
    char errorText[CURL_ERROR_SIZE] = {};
    bool added = false;
};

namespace {

struct Multi {
    CURLM* handle = nullptr;
    std::filesystem::path trusted;

    // Built on the first call of M(). Global setup has to come before the multi handle, and the
    // destructor undoes them in reverse.
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    ~Multi() {
        curl_multi_cleanup(handle);
        curl_global_cleanup();
    }
};

Multi& M() {
    static Multi multi;
    return multi;
}

bool IsHttps(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    // curl may deliver the body in several pieces, and takes any count other than the full one as
    // a write error that ends the transfer.
    return size * count;
}

// curl's own text for the code, with the detail of its error buffer when it has one.
std::string Describe(CURLcode code, const char* detail) {
    std::string text = curl_easy_strerror(code);
    if (detail != nullptr && *detail != '\0') text += std::string(" (") + detail + ")";
    return text;
}

// Gives a request that never started the same kind of result as a real one: already done, with no
// transfer behind it.
std::shared_ptr<HttpExchange> Ended(HttpResponse response) {
    auto exchange = std::make_shared<HttpExchange>(nullptr);
    exchange->Finish(std::move(response));
    return exchange;
}

}  // namespace

HttpExchange::HttpExchange(std::unique_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}

HttpExchange::~HttpExchange() {
    if (!transfer_) return;
    // Dropping the last reference to a running exchange cancels it. The handle leaves the multi
    // handle before it is freed, and the header list goes last because the easy handle refers to
    // it.
    if (transfer_->added) curl_multi_remove_handle(M().handle, transfer_->easy);
    curl_easy_cleanup(transfer_->easy);
    curl_slist_free_all(transfer_->headers);
}

bool HttpExchange::IsDone() {
    if (!done_) HttpClient::Poll();
    return done_;
}

void HttpExchange::Finish(HttpResponse response) {
    response_ = std::move(response);
    done_ = true;
    // Detaching here and clearing the flag keeps the destructor from removing the handle twice.
    if (transfer_ && transfer_->added) {
        curl_multi_remove_handle(M().handle, transfer_->easy);
        transfer_->added = false;
    }
}

std::shared_ptr<HttpExchange> HttpClient::Post(HttpRequest request) {
    if (!IsHttps(request.url)) {
        HttpResponse refused;
        refused.networkError = true;
        refused.error = kNotHttpsError;
        return Ended(std::move(refused));
    }
    Multi& multi = M();
    auto transfer = std::make_unique<HttpExchange::Transfer>();
    transfer->easy = curl_easy_init();
    // The body moves to its final home first, because curl keeps the POSTFIELDS pointer without
    // copying the data. The explicit size lets it contain zero bytes.
    transfer->body = std::move(request.body);
    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    // curl would otherwise add "Expect: 100-continue" to larger bodies and wait for it.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect is handed back as it is: a 302 arrives with its code and neither error flag set.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    // 1.5 seconds becomes 1500 ms. A value that truncates to 0 means no time limit to curl.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Requests are rare (minutes apart): a connection kept open would only hold the server.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The file takes the place of curl's default bundle, and the null path turns off the default
    // directory too. It is read per request, so a change affects later posts.
    if (!multi.trusted.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, multi.trusted.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->received);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);

    HttpExchange::Transfer* raw = transfer.get();
    auto exchange = std::make_shared<HttpExchange>(std::move(transfer));
    // A plain pointer that owns nothing; Poll uses it to get from the easy handle back to the
    // exchange.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, exchange.get());
    if (const CURLMcode added = curl_multi_add_handle(multi.handle, easy); added != CURLM_OK) {
        HttpResponse failed;
        failed.networkError = true;
        failed.error = curl_multi_strerror(added);
        // The flag added is still false here, so neither Finish nor the destructor tries to detach
        // the handle.
        exchange->Finish(std::move(failed));
        return exchange;
    }
    raw->added = true;
    // Starts the work at once, so the exchange may already be done when it is returned.
    Poll();
    return exchange;
}

void HttpClient::Poll() {
    Multi& multi = M();
    int running = 0;
    curl_multi_perform(multi.handle, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.handle, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpExchange* exchange = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange);
        if (exchange == nullptr) continue;
        HttpExchange::Transfer* transfer = exchange->GetTransfer();
        HttpResponse response;
        // The result is copied out before Finish, which removes the handle and so makes the
        // message invalid.
        const CURLcode result = message->data.result;
        if (result != CURLE_OK) {
            response.networkError = true;
            response.error = Describe(result, transfer->errorText);
        } else {
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &response.code);
            response.text = std::move(transfer->received);
            // A 404 sets httpError and the error "HTTP/1.1 404" but keeps the body in text;
            // networkError is for transfers that failed.
            if (response.code >= 400) {
                response.httpError = true;
                response.error = "HTTP/1.1 " + std::to_string(response.code);
            }
        }
        exchange->Finish(std::move(response));
    }
}

void HttpClient::SetTrustedCertificate(const std::filesystem::path& file) {
    M().trusted = file;
}

const std::filesystem::path& HttpClient::TrustedCertificate() {
    return M().trusted;
}

}  // namespace engine
