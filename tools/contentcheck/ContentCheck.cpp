/*
 * Keeps the list of content checks and some of the lookups they use. Register adds to one shared
 * list, All hands out a sorted copy of it, and CheckContext searches its bundles in order and
 * gathers problems.
 */
#include "tools/contentcheck/ContentCheck.h"

#include <algorithm>

#include "engine/content/ObjectTemplate.h"
#include "engine/render/ParticleSystem.h"

namespace tools {
namespace {

// A local static is built on first use, so registrations from other files' static initialisers
// find it ready whatever order they run in.
std::vector<ContentChecks::Entry>& Store() {
    static std::vector<ContentChecks::Entry> entries;
    return entries;
}

}  // namespace

bool CheckContext::Exists(std::string_view name, engine::AssetType type) const {
    for (const auto& bundle : bundles_)
        if (bundle->Contains(name, type)) return true;
    return false;
}

void CheckContext::CheckParticle(std::string_view name, std::string_view where) {
    const auto effect = Find<engine::ObjectTemplate>(name, engine::AssetType::Prefabs);
    if (effect == nullptr || effect->Root().GetComponent<engine::ParticleSystem>() == nullptr)
        Problem(std::string(where) + "no particle effect \"" + std::string(name) + "\"");
}

bool ContentChecks::Register(std::string name, Check check) {
    Store().push_back(Entry{std::move(name), std::move(check)});
    return true;
}

std::vector<ContentChecks::Entry> ContentChecks::All() {
    std::vector<Entry> entries = Store();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace tools
