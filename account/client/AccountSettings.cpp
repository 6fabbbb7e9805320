/*
 * Gathers the account service's address, application id, secret and certificate path from the
 * environment, from the settings file or from the folder of a locally started service. Each source
 * fills an AccountSettings and passes it through Checked, which gives usable settings or nothing.
 * Sources are not mixed: once the address, id or secret is set in the environment the file is not
 * read, even if the environment's settings are then refused.
 */
#include "account/client/AccountSettings.h"

#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace Ruvan {
namespace {

// An unset variable and an empty one both give empty text; a std::string must not be built from
// the null that getenv returns.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// A missing or non-text member gives empty text. Checked refuses that for the address, id and
// secret, but lets an empty certificate path through.
std::string Member(const nlohmann::json& json, const char* name) {
    if (!json.is_object() || !json.contains(name) || !json[name].is_string()) return {};
    return json[name].get<std::string>();
}

std::optional<AccountSettings> Checked(AccountSettings settings, const std::string& source) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (settings.baseUrl.rfind("https://", 0) != 0) {
        engine::Log::Error("account settings of " + source + ": the address is not an https address");
        return std::nullopt;
    }
    while (!settings.baseUrl.empty() && settings.baseUrl.back() == '/')
        settings.baseUrl.pop_back();
    if (!AccountSettings::IsAppId(settings.appId)) {
        engine::Log::Error("account settings of " + source +
                           ": the application id is not 8 letters and digits");
        return std::nullopt;
    }
    if (!AccountSettings::IsAppSecret(settings.appSecret)) {
        engine::Log::Error("account settings of " + source +
                           ": the application secret is not 32 lower-case hexadecimal digits");
        return std::nullopt;
    }
    return settings;
}

}  // namespace

bool AccountSettings::IsAppId(const std::string& text) {
    if (text.size() != 8) return false;
    // The cast is needed because isalnum is undefined for negative char values.
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

bool AccountSettings::IsAppSecret(const std::string& text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The certificate variable alone does not count, just as it does not select the environment below.
// True here with nothing from FromEnvironmentOrFile means settings were given but could not be
// used.
bool AccountSettings::AnyGiven() {
    return !Environment("STONETOWER_ACCOUNT_URL").empty() ||
           !Environment("STONETOWER_ACCOUNT_APPID").empty() ||
           !Environment("STONETOWER_ACCOUNT_SECRET").empty() ||
           engine::Files::Exists(engine::DataFolder::Path() / kFileName);
}

std::optional<AccountSettings> AccountSettings::FromEnvironmentOrFile() {
    AccountSettings settings;
    settings.baseUrl = Environment("STONETOWER_ACCOUNT_URL");
    settings.appId = Environment("STONETOWER_ACCOUNT_APPID");
    settings.appSecret = Environment("STONETOWER_ACCOUNT_SECRET");
    settings.trustedCertificate = Environment("STONETOWER_ACCOUNT_CA");
    // One of the three is enough to choose the environment; with just the address set, the empty
    // id makes Checked log and refuse.
    if (!settings.baseUrl.empty() || !settings.appId.empty() || !settings.appSecret.empty())
        return Checked(std::move(settings), "the environment");

    const std::filesystem::path file = engine::DataFolder::Path() / kFileName;
    if (!engine::Files::Exists(file)) return std::nullopt;
    const engine::FileRead read = engine::Files::ReadData(file);
    if (!read.IsRead()) {
        engine::Log::Error("account settings " + file.string() + " not read: " + read.problem);
        return std::nullopt;
    }
    const nlohmann::json json = engine::JsonText::Parse(read.text);
    if (!json.is_object()) {
        engine::Log::Error("account settings " + file.string() + " not read: not a JSON object");
        return std::nullopt;
    }
    settings.baseUrl = Member(json, "url");
    settings.appId = Member(json, "appid");
    settings.appSecret = Member(json, "secret");
    // Replaces a certificate path taken from the environment, even when the file names none.
    settings.trustedCertificate = Member(json, "ca");
    return Checked(std::move(settings), file.string());
}

std::optional<AccountSettings> AccountSettings::FromServiceFolder(const std::filesystem::path& folder,
                                                                  const std::string& baseUrl) {
    const std::filesystem::path file = folder / "service.json";
    const engine::FileRead read = engine::Files::ReadData(file);
    if (!read.IsRead()) {
        engine::Log::Error("the local account service's identity " + file.string() +
                           " not read: " + read.problem);
        return std::nullopt;
    }
    // No object test is needed here: Member gives empty text for anything else, and Checked then
    // refuses the id.
    const nlohmann::json json = engine::JsonText::Parse(read.text);
    AccountSettings settings;
    settings.baseUrl = baseUrl;
    settings.appId = Member(json, "appid");
    settings.appSecret = Member(json, "secret");
    settings.trustedCertificate = folder / "cert.pem";
    return Checked(std::move(settings), file.string());
}

}  // namespace Ruvan
