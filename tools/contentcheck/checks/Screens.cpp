// Screen templates: a template named after a screen carries the screen component at its root, a
// template with one is named after a screen, its Type is one of the five, and it holds every
// descendant its screen class looks up by name. Screens the code closes or opens by a fixed kind
// have that kind.

#include <optional>
#include <string>

#include "engine/content/AssetName.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

using Name = Ruvan::RUIManager::UINameEnum;
using Type = Ruvan::RUIManager::UITypeEnum;

// The screen a template of that name is for; names ignore case, as the lookups do.
std::optional<Name> ScreenNamed(const std::string& assetName) {
    const std::string lower = engine::AssetName::Lower(assetName);
    for (const auto& [value, name] : Ruvan::EnumInfo<Name>::kEntries)
        if (value != Name::UINone && engine::AssetName::Lower(std::string(name)) == lower) return value;
    return std::nullopt;
}

std::string TypeText(Type type) {
    static const char* const kNames[] = {"Page", "ToolBar", "Pop", "AdditionalPop", "Tip"};
    return std::string(kNames[static_cast<int>(type)]) + " (" + std::to_string(static_cast<int>(type)) + ")";
}

bool KnownType(Type type) {
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(Type::Page) && value <= static_cast<int>(Type::Tip);
}

// Closing one of these by name must close exactly that screen; the warning tip hides by itself;
// the HUD is a page with the message bar as its toolbar.
std::optional<Type> TypeRequired(Name name) {
    switch (name) {
        case Name::UIStoreItemPop:
        case Name::UIStoreShopPop:
        case Name::UINpcPanel:
        case Name::UISelectItemPop:
        case Name::UIItemPickPop:
        case Name::UISimpleItemPickPop:
        case Name::UIMessagePop:
        case Name::UIWaitingPop:
            return Type::AdditionalPop;
        case Name::UIWarningTip:
            return Type::Tip;
        case Name::UIGamingPage:
            return Type::Page;
        case Name::UIGamingMessageBar:
            return Type::ToolBar;
        default:
            return std::nullopt;
    }
}

bool HasDescendant(const engine::Transform& root, const std::string& name) {
    for (const engine::Transform* child : root.Children())
        if (child->GetObject().GetName() == name || HasDescendant(*child, name)) return true;
    return false;
}

void CheckScreen(tools::CheckContext& context, const engine::AssetFile& file, Name name,
                 const Ruvan::RUIBase& screen, const engine::SceneObject& root) {
    const std::string where = file.Where() + ": screen " + Ruvan::EnumName(name);
    if (!KnownType(screen.Type)) {
        context.Problem(where + " has the unknown Type " + std::to_string(static_cast<int>(screen.Type)));
    } else if (const auto required = TypeRequired(name); required && screen.Type != *required) {
        context.Problem(where + " must have Type " + TypeText(*required));
    }
    // A tip hides by itself after a while and CloseUI ignores it: the guide tip must wait for its button.
    if (name == Name::UIGuideTips && screen.Type == Type::Tip) context.Problem(where + " must not be a Tip");
    if (name == Name::UIGamingPage) {
        bool listed = false;
        for (const Name toolbar : screen.IncludeToolbar)
            listed = listed || toolbar == Name::UIGamingMessageBar;
        if (!listed) context.Problem(where + " must list UIGamingMessageBar in IncludeToolbar");
    }
    for (const std::string& child : screen.ChildrenAskedFor())
        if (!HasDescendant(root.GetTransform(), child))
            context.Problem(where + " has no descendant \"" + child + "\"");
}

}  // namespace

STONETOWER_CONTENT_CHECK(Screens) {
    for (const auto& bundle : context.Bundles()) {
        for (const engine::AssetFile& file : bundle->Files()) {
            if (file.type != engine::AssetType::Prefabs || bundle->FindFile(file.name, file.type) != &file)
                continue;
            const auto root = bundle->LoadAsset<engine::SceneObject>(file.name);
            if (!root) continue;  // the template check reports it
            const std::optional<Name> name = ScreenNamed(file.name);
            const auto* screen = root->GetComponent<Ruvan::RUIBase>();
            if (screen == nullptr) {
                if (name) context.Problem(file.Where() + ": the screen template has no screen component");
            } else if (!name) {
                context.Problem(file.Where() + ": a screen template must be named after a screen");
            } else {
                CheckScreen(context, file, *name, *screen, *root);
            }
        }
    }
}
