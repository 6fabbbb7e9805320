#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace accountservice {

// What the service is known by: its application id (8 letters and digits) and secret (32
// lower-case hexadecimal digits) in "service.json", and its self-signed certificate for 127.0.0.1
// and localhost ("cert.pem", key "key.pem"). Made on the first start, all owner-only.
struct ServiceIdentity {
    std::string appId;
    std::string appSecret;
    std::filesystem::path certificate;
    std::filesystem::path key;

    // Reads the folder's identity, making whatever is missing; nothing, with `problem`, on failure.
    static std::optional<ServiceIdentity> LoadOrCreate(const std::filesystem::path& folder,
                                                       std::string& problem);
    // A new self-signed certificate and key as PEM texts (also for test servers).
    static bool MakeCertificate(std::string& certificatePem, std::string& keyPem, std::string& problem);
};

}  // namespace accountservice
