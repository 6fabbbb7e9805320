/*
 * Draws the 3D scene with 2D calls: shapes become flat screen polygons that are sorted by distance
 * and painted far to near, since no depth buffer is used. Painting fetches the main camera and
 * gathers the lights before adding any shape, because the Add methods project through that camera
 * and most of them colour with those lights. Once the polygons are drawn, texts outside a canvas
 * and then world-space canvases go on top, so no shape hides them. The polygon and light lists are
 * rebuilt on each paint.
 */
#include "backends/sdl/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/SpriteCache.h"
#include "backends/sdl/UiPainter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIParticle.h"

namespace backends {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The light that reaches every surface in a lit scene. Lights add to it in units of the remaining
// 0.45, so one white directional light of intensity 1 brings a surface to exactly its own colour.
constexpr float kAmbient = 0.55f;
constexpr int kCircleSegments = 24;

// The material's main colour when it has one, times the renderer's own.
Color MaterialTint(const engine::Renderer& renderer) {
    const auto material = renderer.GetSharedMaterial(0);
    // Only material slot 0 is read. White is the fallback because it leaves the renderer's colour
    // unchanged when multiplied.
    if (material && material->HasProperty(engine::Material::MainColor())) return material->GetColor();
    return engine::kWhite;
}

// The light the material gives off by itself ("_EmissionColor" with the "_EMISSION" keyword): a
// flash or a debuff tint shows however the object is lit.
Vector3 MaterialEmission(const engine::Renderer& renderer) {
    const auto material = renderer.GetSharedMaterial(0);
    if (!material || !material->IsKeywordEnabled("_EMISSION") || !material->HasProperty("_EmissionColor"))
        return Vector3(0.0f);
    return Vector3(material->GetColor("_EmissionColor"));
}

}  // namespace

void WorldPainter::Paint(engine::World& world, int screenHeight) {
    // The helpers use this camera without checking it, so nothing may be added before this test.
    // With no main camera the world is not painted at all.
    camera_ = engine::Camera::Main();
    if (camera_ == nullptr) return;
    height_ = screenHeight;
    polygons_.clear();
    lights_.clear();
    // One walk over the active objects; lights first, since every colour depends on them.
    std::vector<engine::Component*> components;
    // The active components are collected once and reused for the passes below. The list holds
    // plain pointers, so the objects must stay alive until the end of the call.
    for (engine::SceneObject* root : world.Roots()) {
        if (!root->ActiveInHierarchy()) continue;
        for (engine::Component* c : root->GetComponentsInChildren<engine::Component>())
            if (c->IsActiveAndEnabled()) components.push_back(c);
    }
    for (engine::Component* c : components)
        if (const auto* light = dynamic_cast<const engine::Light*>(c)) lights_.push_back(light);
    for (engine::Component* c : components) {
        if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(c)) {
            AddMesh(*mesh);
        } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(c)) {
            AddSprite(*sprite);
        } else if (const auto* line = dynamic_cast<const engine::LineRenderer*>(c)) {
            AddLine(*line);
        } else if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(c)) {
            // UI effects are drawn with their canvas.
            if (system->GetComponent<engine::UIParticle>() == nullptr) AddParticles(*system);
        }
    }
    // Larger depth is farther away and goes first. The sort is stable, so shapes at equal depth
    // keep the order they were added in.
    std::stable_sort(polygons_.begin(), polygons_.end(),
                     [](const Polygon& a, const Polygon& b) { return a.depth > b.depth; });
    for (const Polygon& p : polygons_)
        Draw(p);
    for (engine::Component* c : components)
        if (const auto* text = dynamic_cast<const engine::TextMesh*>(c);
            text != nullptr && text->GetCanvas() == nullptr)
            PaintWorldText(*text);
    // World-space canvases stand over the world's shapes, as the camera sees them.
    for (engine::Component* c : components)
        if (auto* canvas = dynamic_cast<engine::Canvas*>(c);
            canvas != nullptr && canvas->IsWorldSpace() && canvas->IsRootCanvas())
            UiPainter(renderer_, fonts_, sprites_).PaintWorldCanvas(*canvas, *camera_, height_);
}

void WorldPainter::PaintWorldText(const engine::TextMesh& text) {
    const engine::Transform& t = text.GetTransform();
    const Vector3 origin = camera_->WorldToScreenPoint(t.TransformPoint(Vector3(0.0f)));
    // If the text's origin is nearer than the near plane the whole text is dropped, since
    // projected points behind the camera would be meaningless.
    if (origin.z < camera_->nearClipPlane) return;
    // Pixels per local unit where the text stands, for its font size.
    const Vector3 unit = camera_->WorldToScreenPoint(t.TransformPoint(Vector3(1.0f, 0.0f, 0.0f)));
    // The screen distance between the local origin and a point one unit along x. At 2 pixels per
    // unit, a font size of 36 asks for glyphs of 72 pixels.
    const float perUnit = glm::length(Vector2(unit) - Vector2(origin));
    const int px = static_cast<int>(std::lround(text.GetFontSize() * perUnit));
    if (px < 1) return;
    Color color = text.GetColor() * text.GetTint();
    // The groups' alpha is multiplied in here because the glyph helper takes the base colour as
    // finished.
    color.a *= engine::CanvasGroup::EffectiveAlpha(text.GetObject());
    UiPainter::Glyphs(renderer_, fonts_, text, color, px, height_, [this, &t](const Vector3& local) {
        return Vector2(camera_->WorldToScreenPoint(t.TransformPoint(local)));
    });
}

Color WorldPainter::Lit(const Color& color, const Vector3& at) const {
    // A scene without lights shows its colours in full, instead of dimming everything to the
    // ambient level.
    if (lights_.empty()) return color;
    Vector3 light(kAmbient);
    for (const engine::Light* l : lights_) {
        float reach = l->intensity;
        if (l->type != engine::LightType::Directional) {
            const float d = glm::length(at - l->GetTransform().GetPosition());
            // Lights with a position fade linearly to nothing at their range, and a range of zero
            // gives no light. At distance 4 with range 10 and intensity 1 the reach is 0.6, so
            // white light totals 0.55 + 0.6 * 0.45 = 0.82.
            reach *= l->range > 0.0f ? std::max(0.0f, 1.0f - d / l->range) : 0.0f;
        }
        light += Vector3(l->color) * reach * (1.0f - kAmbient);
    }
    // Several lights can sum above one, so each channel is capped; alpha is not affected by light.
    return Color(glm::min(Vector3(color) * light, Vector3(1.0f)), color.a);
}

void WorldPainter::AddFace(const Vector3* corners, int count, const Color& color, SDL_Texture* texture) {
    Polygon p;
    p.color = color;
    p.texture = texture;
    float depth = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector3 s = camera_->WorldToScreenPoint(corners[i]);
        // There is no clipping: one corner nearer than the near plane discards the whole face.
        if (s.z < camera_->nearClipPlane) return;  // behind the camera
        p.points.emplace_back(s.x, s.y);
        depth += s.z;
    }
    // The mean corner depth stands for the whole face in the sort, so corners at 4, 4, 6 and 6
    // sort as 5.
    p.depth = depth / static_cast<float>(count);
    polygons_.push_back(std::move(p));
}

void WorldPainter::AddDisc(const Vector3& centre, float radius, const Color& color) {
    const Vector3 s = camera_->WorldToScreenPoint(centre);
    if (s.z < camera_->nearClipPlane) return;
    // The radius in pixels: how far a point one radius to the camera's right lands.
    const Vector3 right = camera_->GetTransform().GetRight();
    // The offset runs along the camera's right axis, so it is seen side on and gives the full
    // radius whichever way the object is turned.
    const Vector3 edge = camera_->WorldToScreenPoint(centre + right * radius);
    const float r = glm::length(Vector2(edge) - Vector2(s));
    if (r < 0.5f) return;
    Polygon p;
    p.color = color;
    p.depth = s.z;
    // The first point is not repeated at the end, because drawing fans out from point 0 and closes
    // the outline itself.
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kCircleSegments;
        p.points.emplace_back(s.x + r * std::cos(a), s.y + r * std::sin(a));
    }
    polygons_.push_back(std::move(p));
}

void WorldPainter::AddMesh(const engine::MeshRenderer& mesh) {
    const engine::Transform& t = mesh.GetTransform();
    // The mesh is lit once, at its object's position, so its faces differ only by the fixed shades
    // below.
    const Color lit = Lit(mesh.color * MaterialTint(mesh), t.GetPosition());
    // Emission is added after lighting, so it is not dimmed by a dark scene; the sum is capped at
    // one and alpha is kept.
    const Color color(glm::min(Vector3(lit) + MaterialEmission(mesh), Vector3(1.0f)), lit.a);
    const Vector3 h = mesh.size * 0.5f;
    auto at = [&](float x, float y, float z) { return t.TransformPoint(mesh.center + Vector3(x, y, z)); };
    switch (mesh.shape) {
        case engine::MeshShape::Cube: {
            const Vector3 c[8] = {at(-h.x, -h.y, -h.z), at(h.x, -h.y, -h.z), at(h.x, h.y, -h.z),
                                  at(-h.x, h.y, -h.z),  at(-h.x, -h.y, h.z), at(h.x, -h.y, h.z),
                                  at(h.x, h.y, h.z),    at(-h.x, h.y, h.z)};
            // Corners 0 to 3 lie at -z and 4 to 7 at +z. The faces run -z, +z, -x, +x, top,
            // bottom, in the same order as the shades below.
            static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                                                 {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
            static constexpr float kShade[6] = {0.8f, 0.8f, 0.7f, 0.7f, 1.0f, 0.5f};
            // All six faces are queued, hidden ones too; the depth sort is what lets nearer faces
            // cover them.
            for (int f = 0; f < 6; ++f) {
                const Vector3 quad[4] = {c[kFaces[f][0]], c[kFaces[f][1]], c[kFaces[f][2]], c[kFaces[f][3]]};
                AddFace(quad, 4, Color(Vector3(color) * kShade[f], color.a));
            }
            break;
        }
        case engine::MeshShape::Plane: {
            // A plane lies flat at its centre's height, so the y size has no effect.
            const Vector3 quad[4] = {at(-h.x, 0, -h.z), at(-h.x, 0, h.z), at(h.x, 0, h.z), at(h.x, 0, -h.z)};
            AddFace(quad, 4, color);
            break;
        }
        case engine::MeshShape::Quad: {
            const Vector3 quad[4] = {at(-h.x, -h.y, 0), at(-h.x, h.y, 0), at(h.x, h.y, 0), at(h.x, -h.y, 0)};
            AddFace(quad, 4, color);
            break;
        }
        case engine::MeshShape::Sphere:
        case engine::MeshShape::Capsule:
        case engine::MeshShape::Cylinder: {
            // Seen from the game's camera these read as discs of their radius, stacked
            // along their height for the long ones.
            const Vector3 scale = t.GetLossyScale();
            // A disc has one radius, so the wider of the x and z half extents is used.
            const float radius = std::max(h.x * std::abs(scale.x), h.z * std::abs(scale.z));
            // The distance from the centre to each disc. A capsule gives up its radius for the
            // rounded ends: with size (1, 2, 1) and no scaling the radius is 0.5, giving 0.5 for a
            // capsule and 1 for a cylinder.
            const float half = std::max(
                0.0f, h.y * std::abs(scale.y) - (mesh.shape == engine::MeshShape::Capsule ? radius : 0.0f));
            if (mesh.shape == engine::MeshShape::Sphere || half <= 0.0f) {
                // A capsule no taller than its width has no length left, so it becomes one disc,
                // like a sphere.
                AddDisc(at(0, 0, 0), radius, color);
            } else {
                const Vector3 up = t.GetUp();
                const Vector3 centre = at(0, 0, 0);
                // The lower disc is darker, so the two ends can be told apart. It is added first,
                // so the upper one covers it at equal depth.
                AddDisc(centre - up * half, radius, Color(Vector3(color) * 0.8f, color.a));
                AddDisc(centre + up * half, radius, color);
            }
            break;
        }
    }
}

void WorldPainter::AddSprite(const engine::SpriteRenderer& sprite) {
    const engine::Transform& t = sprite.GetTransform();
    const Vector2 h = sprite.GetSize() * 0.5f;
    const Vector3 quad[4] = {t.TransformPoint({-h.x, -h.y, 0}), t.TransformPoint({-h.x, h.y, 0}),
                             t.TransformPoint({h.x, h.y, 0}), t.TransformPoint({h.x, -h.y, 0})};
    // A null texture from the cache is fine here: the face is then filled with its plain colour.
    AddFace(quad, 4, Lit(sprite.GetColor() * MaterialTint(sprite), t.GetPosition()),
            sprites_.Get(renderer_, sprite.GetSprite()));
}

void WorldPainter::AddLine(const engine::LineRenderer& line) {
    std::vector<Vector3> points = line.WorldPositions();
    // Repeating the first point adds the closing segment. Two points are left alone, as closing
    // them would only retrace the same segment.
    if (line.loop && points.size() > 2) points.push_back(points.front());
    const std::size_t n = points.size();
    const Vector3 view = camera_->GetTransform().GetForward();
    // With fewer than two points the loop never runs, which also keeps the divisions by n - 1 away
    // from zero.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Vector3 along = points[i + 1] - points[i];
        // Perpendicular to both the segment and the view direction, so the ribbon turns its flat
        // side to the camera. A segment pointing straight along the view has a zero cross product,
        // hence the safe normalize.
        const Vector3 side = engine::SafeNormalize(glm::cross(along, view));
        const float w0 = glm::mix(line.startWidth, line.endWidth, t0) * 0.5f;
        const float w1 = glm::mix(line.startWidth, line.endWidth, t1) * 0.5f;
        const Vector3 quad[4] = {points[i] - side * w0, points[i] + side * w0, points[i + 1] + side * w1,
                                 points[i + 1] - side * w1};
        // Width tapers within a segment, but colour is constant, taken at its middle: with five
        // points, segment 1 runs from 0.25 to 0.5 and is coloured at 0.375.
        const Color c = glm::mix(line.startColor, line.endColor, (t0 + t1) * 0.5f) * MaterialTint(line);
        AddFace(quad, 4, Lit(c, points[i]));
    }
}

void WorldPainter::AddParticles(const engine::ParticleSystem& system) {
    const engine::Transform& t = system.GetTransform();
    for (const auto& particle : system.Particles()) {
        const Vector3 at = t.TransformPoint(particle.LocalPosition());
        // Each particle is lit where it stands, so one system can be bright near a light and dim
        // farther away.
        AddDisc(at, system.main.startSize * 0.5f, Lit(system.ParticleColor(particle), at));
    }
}

void WorldPainter::Draw(const Polygon& p) const {
    // Four points mean a face, and this is the only path that passes on a texture. Discs have more
    // points and are filled with plain colour below.
    if (p.points.size() == 4) {
        UiPainter::Quad(renderer_, p.texture, p.points.data(), p.color, height_);
        return;
    }
    const SDL_Color c = UiPainter::ToSdl(p.color);
    if (c.a == 0 || p.points.size() < 3) return;
    std::vector<SDL_Vertex> v;
    v.reserve(p.points.size());
    for (const Vector2& point : p.points) {
        SDL_Vertex vertex{};
        vertex.position = SDL_FPoint{point.x, static_cast<float>(height_) - point.y};
        vertex.color = c;
        v.push_back(vertex);
    }
    std::vector<int> indices;
    // A fan from point 0 covers the outline only if it is convex, as the discs are; 24 points give
    // 22 triangles.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace backends
