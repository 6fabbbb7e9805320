/*
 * Spins the images under "Icons" for as long as the pop-up is being updated.
 */
#include "account/pops/UIWaitingPop.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Ruvan {

void UIWaitingPop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    if (engine::SceneObject* icons = GetObject("Icons"); icons != nullptr)
        _icons = engine::Ref<engine::Transform>(&icons->GetTransform(), *icons);
}

void UIWaitingPop::Update() {
    engine::Transform* icons = _icons.Get();
    if (icons == nullptr) return;
    // The minus sign makes the turn clockwise; a frame of 0.02 s gives -360 * 0.02 = -7.2 degrees,
    // so the speed does not depend on the frame rate.
    const float degrees = -kDegreesPerSecond * engine::Time::UnscaledDeltaTime();
    // The children are turned one by one, and their parent keeps its own rotation.
    for (int i = 0; i < icons->ChildCount(); ++i)
        icons->GetChild(i)->Rotate(engine::Vector3(0.0f, 0.0f, degrees));
}

std::vector<std::string> UIWaitingPop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.push_back("Icons");
    return children;
}

STONETOWER_COMPONENT(UIWaitingPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
