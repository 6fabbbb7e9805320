/*
 * Forwards each building call to the shared timeline and returns the handle for chaining. The
 * timeline's success result is dropped, so a refused addition doesn't break the chain.
 */
#include "engine/tween/Sequence.h"

#include <utility>

namespace engine {

Sequence::Sequence(std::shared_ptr<SequenceTimeline> timeline) : Tween(std::move(timeline)) {}

SequenceTimeline* Sequence::Timeline() const {
    // The cast relies on the constructor taking only a SequenceTimeline. An empty or killed handle
    // gives null, which turns the building calls into no-ops.
    return IsActive() ? static_cast<SequenceTimeline*>(core_.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    // An empty tween handle passes a null core, which the timeline refuses with a warning.
    if (auto* t = Timeline()) t->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* t = Timeline()) t->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (auto* t = Timeline()) t->Insert(time, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* t = Timeline()) t->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* t = Timeline()) t->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* t = Timeline()) t->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (auto* t = Timeline()) t->InsertCallback(time, std::move(callback));
    return *this;
}

}  // namespace engine
