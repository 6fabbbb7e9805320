/*
 * Each tween here is a getter and setter pair over one shader property, handed to Tweens::To with
 * the material as target. The key becomes an integer id once, up front, and the lambdas copy that
 * id, so no step needs the key again. They hold the material by reference, so it must still exist
 * whenever one of them runs.
 */
#include "engine/tween/MaterialTweens.h"

#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween MaterialTweens::Color(Material& m, const engine::Color& end, float duration, PropertyKey property) {
    const int id = property.Id();
    return Tweens::To<engine::Color>(
        m, [&m, id] { return m.GetColor(id); }, [&m, id](const engine::Color& c) { m.SetColor(id, c); }, end,
        duration);
}

Tween MaterialTweens::Fade(Material& m, float endAlpha, float duration, PropertyKey property) {
    const int id = property.Id();
    return Tweens::To<float>(
        m, [&m, id] { return m.GetColor(id).a; },
        [&m, id](const float& a) {
            // The colour is read again at each step, so red, green and blue set elsewhere during
            // the fade are kept.
            engine::Color c = m.GetColor(id);
            c.a = a;
            m.SetColor(id, c);
        },
        endAlpha, duration);
}

Tween MaterialTweens::Float(Material& m, PropertyKey property, float end, float duration) {
    const int id = property.Id();
    return Tweens::To<float>(
        m, [&m, id] { return m.GetFloat(id); }, [&m, id](const float& v) { m.SetFloat(id, v); }, end,
        duration);
}

Tween MaterialTweens::Vector(Material& m, PropertyKey property, const Vector4& end, float duration) {
    const int id = property.Id();
    return Tweens::To<Vector4>(
        m, [&m, id] { return m.GetVector(id); }, [&m, id](const Vector4& v) { m.SetVector(id, v); }, end,
        duration);
}

}  // namespace engine
