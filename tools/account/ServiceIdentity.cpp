/*
 * Gives the service a lasting identity: an id and secret kept as JSON, plus a P-256 key with a
 * certificate it signs itself. LoadOrCreate takes a file lock, reads or makes the JSON file, then
 * calls MakeCertificate when either PEM file is absent. The identity it returns holds the paths of
 * the PEM files, not their texts. The key, certificate, extension and BIO objects sit in owning
 * pointers, so early returns free them.
 */
#include "tools/account/ServiceIdentity.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/services/Files.h"
#include "engine/services/JsonText.h"
#include "engine/services/UniqueId.h"

namespace accountservice {
namespace {

constexpr long kValidDays = 3650;

// The freeing function is a template argument, so the deleter holds no state and each OpenSSL type
// gets its own unique_ptr type.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

// The memory belongs to the BIO and has no promised terminator, so the text is copied by length
// while the BIO is alive.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(length));
}

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the local extension is still freed here; -1 appends it.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    return extension && X509_add_ext(cert, extension.get(), -1) == 1;
}

bool IsAppId(const std::string& text) {
    if (text.size() != 8) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

bool IsSecret(const std::string& text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

bool ServiceIdentity::MakeCertificate(std::string& certificatePem, std::string& keyPem,
                                      std::string& problem) {
    Key key(EVP_EC_gen("P-256"));
    Certificate cert(X509_new());
    if (!key || !cert) {
        problem = "no key could be made";
        return false;
    }
    // Versions count from zero, so 2 means X.509 v3, which the extensions below need.
    X509_set_version(cert.get(), 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the serial positive within 8 bytes: a first byte of 0xF3 becomes
    // 0x73.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    // Starting an hour in the past lets a client whose clock runs slightly behind accept the new
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidDays * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    // Signing comes last in the chain because the signature covers the names, dates, key and
    // extensions; a later change would invalidate it.
    if (!AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !AddExtension(cert.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature") ||
        !AddExtension(cert.get(), NID_ext_key_usage, "serverAuth") ||
        X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        problem = "the certificate could not be made";
        return false;
    }
    Bio certBio(BIO_new(BIO_s_mem()));
    Bio keyBio(BIO_new(BIO_s_mem()));
    if (PEM_write_bio_X509(certBio.get(), cert.get()) != 1 ||
        PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        problem = "the certificate could not be written";
        return false;
    }
    certificatePem = BioText(certBio.get());
    keyPem = BioText(keyBio.get());
    return true;
}

std::optional<ServiceIdentity> ServiceIdentity::LoadOrCreate(const std::filesystem::path& folder,
                                                             std::string& problem) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    // Two services started on one folder at once must not each make half an identity.
    const int lock =
        ::open((folder / "identity.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    // Closing the descriptor releases the flock, so every return below lets a waiting process go
    // on.
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) ::close(fd);
        }
    } unlock{lock};
    ServiceIdentity identity;
    identity.certificate = folder / "cert.pem";
    identity.key = folder / "key.pem";
    const std::filesystem::path idFile = folder / "service.json";

    if (const engine::FileRead read = engine::Files::ReadData(idFile); read.IsRead()) {
        const nlohmann::json json = engine::JsonText::Parse(read.text);
        if (json.is_object() && json.value("appid", nlohmann::json()).is_string() &&
            json.value("secret", nlohmann::json()).is_string()) {
            identity.appId = json["appid"].get<std::string>();
            identity.appSecret = json["secret"].get<std::string>();
        }
        // Text that is no object, a missing field and a field of another type leave both strings
        // empty, so they fail here just like a wrong length. The file is left as it is instead of
        // being replaced.
        if (!IsAppId(identity.appId) || !IsSecret(identity.appSecret)) {
            problem = idFile.string() + " is damaged; remove it to make a new identity";
            return std::nullopt;
        }
    } else if (read.status == engine::FileRead::Status::Missing) {
        // Only a missing file leads to a new identity; another read error returns below, so an
        // unreadable file is not overwritten.
        identity.appId = engine::UniqueId::NewAlphanumeric(8);
        identity.appSecret = engine::UniqueId::New();
        const nlohmann::json json = {{"appid", identity.appId}, {"secret", identity.appSecret}};
        if (!engine::Files::WritePrivate(idFile, json.dump(2) + "\n")) {
            problem = "cannot write " + idFile.string();
            return std::nullopt;
        }
    } else {
        problem = idFile.string() + ": " + read.problem;
        return std::nullopt;
    }

    // The pair is remade together, since a certificate fits only the key whose public half it
    // holds. When both are absent, a stop after the key is written leaves no certificate, so the
    // next start makes both again.
    if (!engine::Files::Exists(identity.certificate) || !engine::Files::Exists(identity.key)) {
        std::string certificatePem;
        std::string keyPem;
        if (!MakeCertificate(certificatePem, keyPem, problem)) return std::nullopt;
        if (!engine::Files::WritePrivate(identity.key, keyPem) ||
            !engine::Files::WritePrivate(identity.certificate, certificatePem)) {
            problem = "cannot write the certificate into " + folder.string();
            return std::nullopt;
        }
    }
    return identity;
}

}  // namespace accountservice
