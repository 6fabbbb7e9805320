/*
 * Turns each frame's touches, or the mouse when there are none, into handler calls on UI objects.
 * Update passes every reported pointer to Process, which raycasts once and then runs hover, press,
 * drag and release against that pointer's entry in pointers_. The entry carries state between
 * frames: Press fills in the objects that Drag and Release act on later. Pointers that stop being
 * reported, and those held on disable, go through LetGo, which ends a press without a click.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>
#include "engine/content/ComponentRegistry.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {
namespace {

// Kept in the order the systems awoke. An entry may read as null, so users of the list check Get()
// first.
struct EventSystems {
    std::vector<Ref<EventSystem>> all;
};

EventSystems& Registry() {
    return Runtime::Current().Local<EventSystems>();
}

// The mouse's key in pointers_, the same value as the default argument of IsPointerOverGameObject.
constexpr int kMousePointer = -1;

}  // namespace

void EventSystem::Awake() {
    Registry().all.emplace_back(this);
}

// The entries must still exist while the up, end-drag and exit events go out, so they are cleared
// last.
void EventSystem::OnDisable() {
    for (auto& [id, data] : pointers_)
        LetGo(data);
    pointers_.clear();
}

void EventSystem::OnDestroy() {
    std::erase_if(Registry().all,
                  [this](const Ref<EventSystem>& e) { return e.Get() == nullptr || e.Get() == this; });
}

EventSystem* EventSystem::Current() {
    auto& all = Registry().all;
    // Searched newest first, so the system that awoke last wins. A disabled one is passed over,
    // which hands input back to the one before it.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (EventSystem* e = it->Get(); e != nullptr && e->IsActiveAndEnabled()) return e;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // An entry alone is not enough: a pointer over empty space has one with a null raycast.
    return it != pointers_.end() && !IsNull(it->second.pointerCurrentRaycast);
}

void EventSystem::Update() {
    // Only the current event system acts, so two in a scene never double the events.
    if (Current() != this) return;
    // Ids reported this frame. An entry whose id is not listed here is let go by the sweep at the
    // end.
    std::vector<int> seen;
    const int touches = Input::TouchCount();
    if (touches > 0) {
        for (int i = 0; i < touches; ++i) {
            const Touch t = Input::GetTouch(i);
            const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            // The last argument is false once the finger ends, so Process erases its entry. The
            // mouse passes true and keeps its entry for hovering.
            Process(t.fingerId, t.position, t.phase == TouchPhase::Began, released, !released);
            seen.push_back(t.fingerId);
        }
    } else if (!Input::System().MouseDrivenByTouches() &&
               (Input::System().MousePresent() || Input::System().MouseSeen())) {
        // Without a mouse (a touch screen, a headless run) there is no pointer to hover with.
        Process(kMousePointer, Input::MousePosition(), Input::GetMouseButtonDown(0),
                Input::GetMouseButtonUp(0), true);
        // Not reached while there are touches, so a mouse entry left from earlier frames is then
        // let go below.
        seen.push_back(kMousePointer);
    }
    // Pointers that vanished without a release are let go.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            LetGo(it->second);
            // erase returns the next entry; the old iterator is no longer valid.
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::Process(int id, Vector2 position, bool pressed, bool released, bool exists) {
    PointerEventData& data = pointers_[id];
    data.pointerId = id;
    data.delta = position - data.position;
    // A new entry starts at (0, 0), so a finger landing at (300, 200) would otherwise report a
    // jump of (300, 200).
    if (pressed) data.delta = Vector2(0.0f);
    data.position = position;
    SceneObject* hit = UIRaycaster::RaycastTop(GetObject().GetWorld(), position);
    data.pointerCurrentRaycast = hit;

    // Enter comes before down, so a handler is hovered before it is pressed. A press and release
    // in the same frame skips Drag and goes straight on to Release.
    if (pressed) {
        EnterExit(data, hit);
        Press(data);
    }
    if (!released) {
        if (!pressed) EnterExit(data, hit);
        Drag(data);
    }
    if (released) {
        Release(data);
        // A finger that leaves the screen leaves what it was over; the mouse stays over it.
        EnterExit(data, id == kMousePointer ? hit : nullptr);
    }
    // Must come last, because data refers to the entry being erased.
    if (!exists) pointers_.erase(id);
}

void EventSystem::Press(PointerEventData& data) {
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.pressPosition = data.position;
    SceneObject* hit = data.pointerCurrentRaycast.Get();
    SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a down handler, the click handler counts as the pressed object, so Release can still
    // match it for a click.
    if (press == nullptr) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = press;
    data.rawPointerPress = hit;
    // Looked up separately, since the drag may belong to a different ancestor, such as a scrolling
    // list around a button.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Drag(PointerEventData& data) {
    SceneObject* drag = data.pointerDrag.Get();
    if (!data.pressed || drag == nullptr) return;
    // Measured from where the press began, not per frame: with a threshold of 10, an offset of (6,
    // 8) has length 10 and starts the drag.
    if (!data.dragging && glm::length(data.position - data.pressPosition) >= dragThreshold_) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag takes the press over: what was pressed hears its up now and gets no click.
    if (SceneObject* press = data.pointerPress.Get(); press != nullptr && press != drag) {
        // Clearing pointerPress afterwards keeps Release from sending a second up. An object that
        // handles both press and drag skips this block and can still be clicked.
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // A pointer held still sends no drag events, though the drag stays open.
    if (data.delta != Vector2(0.0f))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data) {
    if (!data.pressed) return;
    SceneObject* press = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Looked up again under the pointer at release. Sliding off a button gives it an up but no
    // click, while sliding between two children of the same button still clicks.
    SceneObject* clickHandler =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.Get());
    if (press != nullptr && press == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (SceneObject* drag = data.pointerDrag.Get(); drag != nullptr && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Reset only after the handlers have run, so they can still read the state of the press.
    data.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::LetGo(PointerEventData& data) {
    // Cleared before Release, which then sends the up and any end drag but withholds the click.
    data.eligibleForClick = false;
    if (data.pressed) Release(data);
    EnterExit(data, nullptr);
}

// Exit goes to the old object and its ancestors up to the one both share; enter to the new
// object and its ancestors up to there, outermost first.
void EventSystem::EnterExit(PointerEventData& data, SceneObject* target) {
    SceneObject* old = data.pointerEnter.Get();
    if (old == target) return;
    std::vector<SceneObject*> oldChain;
    for (Transform* t = old == nullptr ? nullptr : &old->GetTransform(); t != nullptr; t = t->GetParent())
        oldChain.push_back(&t->GetObject());
    std::vector<SceneObject*> newChain;
    for (Transform* t = target == nullptr ? nullptr : &target->GetTransform(); t != nullptr;
         t = t->GetParent())
        newChain.push_back(&t->GetObject());
    // Ancestors in both chains hear nothing: moving from A to B under one panel exits A and enters
    // B, while the panel stays entered.
    auto shared = [](const std::vector<SceneObject*>& chain, SceneObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    // Held as Refs and read just before each call, since a handler may destroy an object further
    // along; Execute ignores null.
    std::vector<Ref<SceneObject>> exits;
    for (SceneObject* o : oldChain)
        if (!shared(newChain, o)) exits.emplace_back(o);
    std::vector<Ref<SceneObject>> enters;
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!shared(oldChain, *it)) enters.emplace_back(*it);
    // Set before the calls, so handlers already see the new object in pointerEnter.
    data.pointerEnter = target;
    for (auto& o : exits)
        ExecuteEvents::Execute<IPointerExitHandler>(o.Get(),
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto& o : enters)
        ExecuteEvents::Execute<IPointerEnterHandler>(
            o.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

STONETOWER_COMPONENT(EventSystem, c) {
    c.Property("dragThreshold", &EventSystem::GetDragThreshold, &EventSystem::SetDragThreshold);
}

}  // namespace engine
