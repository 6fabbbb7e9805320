// Every behaviour tree (Configs in a "trees" folder) loads: its nodes are node types, its tasks
// registered tasks of the right kind, its parameters theirs with values that fit, and its bound
// parameters name blackboard variables of their type (the loader logs each problem).

#include <string>

#include "engine/bt/BehaviourTreeAsset.h"
#include "tools/contentcheck/ContentCheck.h"

STONETOWER_CONTENT_CHECK(BehaviourTrees) {
    for (const auto& bundle : context.Bundles()) {
        for (const engine::AssetFile& file : bundle->Files()) {
            if (file.type != engine::AssetType::Configs || bundle->FindFile(file.name, file.type) != &file)
                continue;
            if (("/" + file.path).find("/trees/") == std::string::npos) continue;
            if (!bundle->LoadAsset<engine::BehaviourTreeAsset>(file.name, file.type))
                context.Problem(file.Where() + ": the behaviour tree does not load");
        }
    }
}
