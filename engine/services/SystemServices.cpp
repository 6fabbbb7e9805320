/*
 * Hands clipboard text and browser addresses to the current runtime's back-end, which is looked up
 * afresh on each call, and builds file addresses that pass OpenUrl's scheme check.
 */
#include "engine/services/SystemServices.h"

#include <cstdio>

#include "engine/backend.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

Backend* CurrentBackend() {
    return Runtime::HasCurrent() ? Runtime::Current().GetBackend() : nullptr;
}

// Searching backwards from position 0 can match only at the very start, so a long text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

void SystemServices::SetClipboardText(const std::string& text) {
    if (Backend* backend = CurrentBackend(); backend != nullptr) backend->SetClipboardText(text);
}

bool SystemServices::OpenUrl(const std::string& url) {
    // A browser given another scheme may run a program or reach a local service.
    if (!StartsWith(url, "file://") && !StartsWith(url, "https://")) {
        Log::Warning("not opening an address that is neither file:// nor https://: " + url);
        return false;
    }
    // The result reports the scheme check alone: with no back-end nothing opens, yet it is still
    // true.
    if (Backend* backend = CurrentBackend(); backend != nullptr) backend->OpenUrl(url);
    return true;
}

std::string SystemServices::FileUrl(const std::string& absolutePath) {
    std::string url = "file://";
    for (const unsigned char c : absolutePath) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            // Room for "%", two digits and the terminator. Because c is unsigned, a byte such as
            // 0xC3 prints as "%C3" and not sign-extended.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

}  // namespace engine
