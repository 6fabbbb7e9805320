// The manifest and the bundles agree: every asset it lists is in the bundle it names.

#include "engine/content/AssetName.h"
#include "tools/contentcheck/ContentCheck.h"

STONETOWER_CONTENT_CHECK(Manifest) {
    for (const auto& [type, names] : context.Manifest().objectABDic) {
        for (const auto& [name, bundleName] : names) {
            const std::string wanted = engine::AssetName::Lower(bundleName);
            bool found = false;
            for (const auto& bundle : context.Bundles())
                if (bundle->GetName() == wanted) found = bundle->Contains(name, type);
            if (!found)
                context.Problem("manifest: " + std::string(engine::AssetTypeName(type)) + " \"" + name +
                                "\" is not in bundle " + wanted);
        }
    }
}
