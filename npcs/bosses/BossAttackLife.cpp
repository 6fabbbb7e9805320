/*
 * Keeps four lists of work a boss has started and ends all of it on request. Start and the Track
 * overloads first sweep out finished timers, tweens and touches, then append the new entry, so the
 * lists shrink only on the next addition or in EndAll. Timers are held by shared ownership, while
 * tweens and touches are held through weak pointers and handles that can come back empty and are
 * checked before use.
 */
#include "npcs/bosses/BossAttackLife.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenBase.h"
#include "framework/timers/RTimer.h"
#include "framework/timers/RTimerManager.h"

namespace Ruvan {

engine::RoutineId BossAttackLife::Start(engine::Component& boss, engine::Routine routine) {
    Prune();
    const engine::RoutineId id = boss.StartCoroutine(std::move(routine));
    _routines.push_back(id);
    return id;
}

void BossAttackLife::Track(std::shared_ptr<RTimer> timer) {
    Prune();
    if (timer != nullptr) _timers.push_back(std::move(timer));
}

void BossAttackLife::Track(const std::shared_ptr<engine::TweenBase>& tween) {
    Prune();
    if (tween != nullptr) _tweens.push_back(tween);
}

void BossAttackLife::Track(const engine::Tween& tween) {
    Track(tween.Core());
}

void BossAttackLife::Track(RHitObject* touch) {
    Prune();
    if (touch != nullptr) _touches.emplace_back(touch);
}

void BossAttackLife::EndAll(engine::Component& boss) {
    for (const engine::RoutineId id : _routines)
        boss.StopCoroutine(id);
    _routines.clear();
    for (std::shared_ptr<RTimer>& timer : _timers)
        RTimerManager::RemoveTimer(timer);
    _timers.clear();
    for (const std::weak_ptr<engine::TweenBase>& weak : _tweens)
        if (const auto tween = weak.lock(); tween != nullptr) tween->killed = true;
    _tweens.clear();
    for (const RHitObjectHandle& handle : _touches)
        if (RHitObject* touch = handle.Get(); touch != nullptr) touch->OnDestroy();
    _touches.clear();
}

// Being const, it cannot prune, so it tests what is still listed: a timer at time 0 or a killed
// tween no longer counts.
bool BossAttackLife::IsEmpty() const {
    const auto running = [](const std::shared_ptr<RTimer>& t) {
        return t != nullptr && !t->GetClearFlag() && t->time != 0;
    };
    const auto playing = [](const std::weak_ptr<engine::TweenBase>& w) {
        const auto t = w.lock();
        return t != nullptr && !t->killed;
    };
    const auto live = [](const RHitObjectHandle& h) { return h.Get() != nullptr && !h->NeedDespawn(); };
    return _routines.empty() && std::none_of(_timers.begin(), _timers.end(), running) &&
           std::none_of(_tweens.begin(), _tweens.end(), playing) &&
           std::none_of(_touches.begin(), _touches.end(), live);
}

void BossAttackLife::Prune() {
    // These tests are the exact opposites of the ones in IsEmpty and must change with them.
    // Routine ids are not swept, so they pile up until EndAll clears them.
    std::erase_if(_timers, [](const std::shared_ptr<RTimer>& t) {
        return t == nullptr || t->GetClearFlag() || t->time == 0;
    });
    std::erase_if(_tweens, [](const std::weak_ptr<engine::TweenBase>& w) {
        const auto t = w.lock();
        return t == nullptr || t->killed;
    });
    std::erase_if(_touches, [](const RHitObjectHandle& h) { return h.Get() == nullptr || h->NeedDespawn(); });
}

}  // namespace Ruvan
