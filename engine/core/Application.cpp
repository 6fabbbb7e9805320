/*
 * Keeps the application's identity and passes on requests to quit. The build may define the
 * version, version code and id; otherwise the defaults below apply. The id can be replaced at run
 * time, the version cannot.
 */
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

#ifndef STONETOWER_VERSION
#define STONETOWER_VERSION "0.0.0"
#endif
#ifndef STONETOWER_VERSION_CODE
#define STONETOWER_VERSION_CODE 0
#endif
#ifndef STONETOWER_APP_ID
#define STONETOWER_APP_ID "stonetower"
#endif

namespace engine {
namespace {

// A static inside a function is made on first use, so other static initialisers can call this too.
std::function<void(int)>& QuitHook() {
    static std::function<void(int)> hook;
    return hook;
}

std::string& Id() {
    static std::string id = STONETOWER_APP_ID;
    return id;
}

}  // namespace

void Application::Quit(int exitCode) {
    // A hook replaces the normal quit entirely: the runtime is not told.
    if (QuitHook()) {
        QuitHook()(exitCode);
        return;
    }
    // Without a current runtime the request has no effect.
    if (Runtime::HasCurrent()) Runtime::Current().RequestQuit(exitCode);
}

void Application::SetQuitHook(std::function<void(int)> hook) {
    QuitHook() = std::move(hook);
}

const std::string& Application::Identifier() {
    return Id();
}
void Application::SetIdentifier(std::string id) {
    Id() = std::move(id);
}

const std::string& Application::Version() {
    static const std::string version = STONETOWER_VERSION;
    return version;
}

int Application::VersionCode() {
    return STONETOWER_VERSION_CODE;
}

}  // namespace engine
