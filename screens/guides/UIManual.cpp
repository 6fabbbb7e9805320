/*
 * Links the buttons of the help index to the guides they open. One table pairs child names with
 * member functions; OnInit binds from it and ChildrenAskedFor lists from it, so the two cannot
 * drift apart. Most handlers are one-line calls into OpenGuide, for a picture guide, or OpenTip,
 * for a titled text, and both of these pass their options to the screen manager as UIData.
 */
#include "screens/guides/UIManual.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"

namespace Ruvan {
namespace {

using Name = RUIManager::UINameEnum;

// A child's name and the member function its click runs on this screen.
struct Entry {
    const char* button;
    void (UIManual::*handler)();
};

// A new row is enough to have a button both bound and asked for. The first six rows open picture
// guides, ButtonAutoEquipment goes to ShowTips, and the other six open text tips.
constexpr Entry kButtons[] = {
    {"ButtonMovement", &UIManual::OpenGuideMovement},
    {"ButtonMeleeAttack", &UIManual::OpenGuideMeleeAttack},
    {"ButtonActiveItem", &UIManual::OpenGuideActiveItem},
    {"ButtonCancelOperation", &UIManual::OpenGuideCancelOperation},
    {"ButtonManaCrystal", &UIManual::OpenGuideManaCrystal},
    {"ButtonChargedAttack", &UIManual::OpenGuideChargedAttack},
    {"ButtonAutoEquipment", &UIManual::OpenGuideAutoEquipment},
    {"ButtonFreeRenew", &UIManual::OpenGuideFreeRenew},
    {"ButtonSellItems", &UIManual::OpenGuideSellItems},
    {"ButtonSetupEquipments", &UIManual::OpenGuideSetupEquipments},
    {"ButtonCounterRanged", &UIManual::OpenGuideCounterRanged},
    {"ButtonCounterMelee", &UIManual::OpenGuideCounterMelee},
    {"ButtonCounterShield", &UIManual::OpenGuideCounterShield},
};

// The data is a local, so the pointer given to OpenUI is good only until this function returns.
void OpenGuide(Name guide) {
    UIData data{{"CD", 0}};
    RUIManager::OpenUI(guide, &data);
}

// Takes translation keys, not finished texts. They are translated at each opening and stored as
// std::string, the one type the tip screen reads "A" (title) and "T" (body) as.
void OpenTip(const char* title, const char* text) {
    UIData data{{"A", engine::Localization::GetTranslation(title)},
                {"T", engine::Localization::GetTranslation(text)},
                {"CD", 0}};
    RUIManager::OpenUI(Name::UIGuideTips, &data);
}

}  // namespace

void UIManual::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    for (const Entry& entry : kButtons) {
        engine::SceneObject* object = GetObject(entry.button);
        engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
        // A button the template lacks is passed over and the remaining rows are still bound.
        if (button == nullptr) continue;
        button->OnClick().Clear();
        button->OnClick().Add(this, entry.handler);
    }
}

void UIManual::OpenGuideMovement() {
    OpenGuide(Name::UIGuideJoystick);
}
void UIManual::OpenGuideMeleeAttack() {
    OpenGuide(Name::UIGuideMeleeAttack);
}
void UIManual::OpenGuideActiveItem() {
    OpenGuide(Name::UIGuideActiveItem);
}
void UIManual::OpenGuideCancelOperation() {
    OpenGuide(Name::UIGuideCancelOperation);
}
void UIManual::OpenGuideManaCrystal() {
    OpenGuide(Name::UIGuideManaCrystal);
}
void UIManual::OpenGuideChargedAttack() {
    OpenGuide(Name::UIGuideChargedAttack);
}
void UIManual::OpenGuideCoordMode() {
    OpenGuide(Name::UIGuideCoordMode);
}
void UIManual::OpenGuideAutoEquipment() {
    // Unlike OpenTip, this hands over the key itself, untranslated, and builds no UIData.
    RUIManager::ShowTips("TIPS_UNEQUIP_MELEE_WEAPON", false);
}
void UIManual::OpenGuideFreeRenew() {
    OpenTip("FREE_RENEW", "FREE_RENEW_DESC");
}
void UIManual::OpenGuideSellItems() {
    OpenTip("SELL_ITEMS", "SELL_ITEMS_DESC");
}
void UIManual::OpenGuideSetupEquipments() {
    OpenTip("SETUP_EQUIPMENTS", "SETUP_EQUIPMENTS_DESC");
}
void UIManual::OpenGuideCounterRanged() {
    OpenTip("COUNTER_RANGED", "COUNTER_RANGED_DESC");
}
void UIManual::OpenGuideCounterMelee() {
    OpenTip("COUNTER_MELEE", "COUNTER_MELEE_DESC");
}
void UIManual::OpenGuideCounterShield() {
    OpenTip("COUNTER_SHIELD", "COUNTER_SHIELD_DESC");
}

std::vector<std::string> UIManual::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    // Adds the table's names after those the base screen asks for.
    for (const Entry& entry : kButtons)
        children.emplace_back(entry.button);
    return children;
}

STONETOWER_COMPONENT(UIManual, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
