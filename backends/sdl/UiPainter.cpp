/*
 * Paints UI by walking the object tree and handing SDL coloured triangles or tinted glyph bitmaps.
 * Both entry points set the screen height first and then recurse from a canvas's object; the
 * camera pointer, set only during a world-space canvas, decides whether points are projected or
 * taken as screen positions. Geometry stays in the engine's y-up space until a vertex or glyph
 * rectangle is built, where y is subtracted from the screen height. The static helpers take
 * everything as arguments, so the world painter can call them without a painter object.
 */
#include "backends/sdl/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/FontCache.h"
#include "backends/sdl/SpriteCache.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIParticle.h"

namespace backends {
namespace {

using engine::Vector2;
using engine::Vector3;

// Decodes one UTF-8 character at `i`, moving `i` past it.
char32_t NextCodepoint(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes. For C3 A9, C3 >> 5 is 6, so
    // one byte follows: 3 shifted left by six, plus 29 hex, gives E9. A byte matching no pattern
    // counts as a single character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    // The size check ends the loop when a string stops in the middle of a character.
    for (; extra > 0 && i < s.size(); --extra, ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

SDL_Color UiPainter::ToSdl(const engine::Color& color) {
    auto channel = [](float v) {
        // Clamping comes before the conversion because a value outside 0 to 1 would not fit in a
        // byte. Rounding sends 0.5 (127.5) to 128.
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return SDL_Color{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void UiPainter::Quad(SDL_Renderer* renderer, SDL_Texture* texture, const Vector2 corners[4],
                     const engine::Color& color, int screenHeight, Vector2 uvMin, Vector2 uvMax) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    auto vertex = [&](int i, float u, float v) {
        SDL_Vertex out;
        // The y flip happens here, once per vertex: with a height of 720, an engine y of 100
        // becomes 620. Callers must pass corners that are not flipped yet.
        out.position = SDL_FPoint{corners[i].x, static_cast<float>(screenHeight) - corners[i].y};
        out.color = c;
        out.tex_coord = SDL_FPoint{u, v};
        return out;
    };
    // Texture rows run top to bottom, the engine's y bottom to top.
    const SDL_Vertex v[4] = {vertex(0, uvMin.x, 1.0f - uvMin.y), vertex(1, uvMin.x, 1.0f - uvMax.y),
                             vertex(2, uvMax.x, 1.0f - uvMax.y), vertex(3, uvMax.x, 1.0f - uvMin.y)};
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
    // outline in order.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
}

void UiPainter::Paint(engine::World& world, int screenHeight) {
    height_ = screenHeight;
    std::vector<engine::Canvas*> roots;
    for (engine::SceneObject* root : world.Roots()) {
        if (!root->ActiveInHierarchy()) continue;
        // Nested canvases are left out because the recursion from their root reaches them; listing
        // them here would paint them twice.
        for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>())
            if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas() && !canvas->IsWorldSpace())
                roots.push_back(canvas);
    }
    // A stable sort keeps canvases of equal order in the order the walk found them, so their
    // overlap does not change between frames.
    std::stable_sort(roots.begin(), roots.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    for (engine::Canvas* canvas : roots) {
        // Layout has to come before painting, which reads the rectangles' world corners.
        canvas->UpdateLayout();
        PaintObject(canvas->GetObject());
    }
}

void UiPainter::PaintWorldCanvas(engine::Canvas& canvas, const engine::Camera& camera, int screenHeight) {
    height_ = screenHeight;
    // A non-null camera switches both the projection and the text scale to the world-space path.
    // It is cleared afterwards so that a later overlay paint does not project its points, and so
    // that no pointer to the caller's camera is kept.
    camera_ = &camera;
    PaintObject(canvas.GetObject());
    camera_ = nullptr;
}

Vector2 UiPainter::Project(const Vector3& world) const {
    return camera_ != nullptr ? Vector2(camera_->WorldToScreenPoint(world)) : Vector2(world);
}

void UiPainter::PaintObject(engine::SceneObject& object) {
    // Returning here skips the whole subtree, not just this object.
    if (!object.ActiveInHierarchy()) return;
    // The object's own components are painted before its children, and later drawing covers
    // earlier, so children appear on top.
    for (const auto& component : object.Components()) {
        if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) {
            if (image->IsDrawn()) PaintImage(*image);
        } else if (const auto* text = dynamic_cast<const engine::TextMesh*>(component.get())) {
            if (text->IsDrawn()) PaintText(*text);
        } else if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(component.get())) {
            // A particle system is painted here only with a UIParticle beside it; the world
            // painter takes those without one, so no system is drawn by both.
            const auto* ui = object.GetComponent<engine::UIParticle>();
            if (ui != nullptr && particles->IsActiveAndEnabled()) PaintParticles(*particles, ui->scale);
        }
    }
    for (engine::Transform* child : object.GetTransform().Children())
        PaintObject(child->GetObject());
}

void UiPainter::PaintImage(const engine::Image& image) {
    const auto world = image.GetRectTransform().GetWorldCorners();
    Vector2 c[4];
    // The corners must arrive as bottom left, top left, top right, bottom right; the fill code
    // below relies on these indices.
    for (int i = 0; i < 4; ++i)
        c[i] = Project(world[static_cast<std::size_t>(i)]);
    SDL_Texture* texture = sprites_.Get(renderer_, image.GetSprite());
    const engine::Color color = image.DrawnColor();
    // Only the Filled type looks at the fill amount. Any other type counts as full and takes the
    // plain quad below, whatever its fill method says.
    const float fill = image.GetType() == engine::Image::Type::Filled ? image.GetFillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    using Method = engine::Image::FillMethod;
    const Method method = image.GetFillMethod();
    if (fill >= 1.0f) {
        Quad(renderer_, texture, c, color, height_);
        return;
    }
    if (method == Method::Horizontal || method == Method::Vertical) {
        // Shrink the quad from the far side (origin 0: left or bottom).
        const bool horizontal = method == Method::Horizontal;
        const bool fromStart = image.GetFillOrigin() == 0;
        // The quad and its texture range are cut by the same fraction, so the picture is cropped
        // and not squeezed. For an image from x = 0 to 200 with a fill of 0.25, origin 0 moves the
        // right edge to 50 and ends u at 0.25.
        Vector2 q[4] = {c[0], c[1], c[2], c[3]};
        Vector2 uvMin{0, 0}, uvMax{1, 1};
        if (horizontal) {
            if (fromStart) {
                q[2] = Lerp(c[1], c[2], fill);
                q[3] = Lerp(c[0], c[3], fill);
                uvMax.x = fill;
            } else {
                // From the other origin the near edge moves instead: in the same example the left
                // edge goes to 150 and u starts at 0.75.
                q[0] = Lerp(c[3], c[0], fill);
                q[1] = Lerp(c[2], c[1], fill);
                uvMin.x = 1.0f - fill;
            }
        } else {
            if (fromStart) {
                q[1] = Lerp(c[0], c[1], fill);
                q[2] = Lerp(c[3], c[2], fill);
                uvMax.y = fill;
            } else {
                q[0] = Lerp(c[1], c[0], fill);
                q[3] = Lerp(c[2], c[3], fill);
                uvMin.y = 1.0f - fill;
            }
        }
        Quad(renderer_, texture, q, color, height_, uvMin, uvMax);
        return;
    }
    // Radial fills: a fan from the centre over the filled angle, starting at the top for 360.
    const Vector2 centre = (c[0] + c[2]) * 0.5f;
    // Half the rectangle's own axes, taken from its corners, so the fan follows a rotated or
    // projected image.
    const Vector2 halfX = (c[3] - c[0]) * 0.5f;
    const Vector2 halfY = (c[1] - c[0]) * 0.5f;
    const float total = method == Method::Radial90 ? 90.0f : method == Method::Radial180 ? 180.0f : 360.0f;
    const float sweep = total * fill;
    // Each origin step turns the start a quarter clockwise: 0 is the top (90 degrees), 1 the right
    // (0), 2 the bottom (-90).
    const float start = 90.0f - static_cast<float>(image.GetFillOrigin()) * 90.0f;
    const float direction = image.GetFillClockwise() ? -1.0f : 1.0f;
    // About one step per six degrees, so a sweep of 90 gives 15. At least two keep a tiny sweep
    // from having zero steps, which would divide by zero below.
    const int steps = std::max(2, static_cast<int>(sweep / 6.0f));
    const SDL_Color sc = ToSdl(color);
    std::vector<SDL_Vertex> fan;
    std::vector<int> indices;
    auto at = [&](Vector2 p) {
        SDL_Vertex v;
        v.position = SDL_FPoint{p.x, static_cast<float>(height_) - p.y};
        v.color = sc;
        const Vector2 rel = p - c[0];
        // Texture coordinates come from projecting the point onto the bottom and left edges,
        // giving 0 to 1 along each. The small floor avoids dividing by zero when an edge has no
        // length.
        const float u = glm::dot(rel, c[3] - c[0]) / std::max(1e-6f, glm::dot(c[3] - c[0], c[3] - c[0]));
        const float w = glm::dot(rel, c[1] - c[0]) / std::max(1e-6f, glm::dot(c[1] - c[0], c[1] - c[0]));
        v.tex_coord = SDL_FPoint{u, 1.0f - w};
        return v;
    };
    fan.push_back(at(centre));
    for (int s = 0; s <= steps; ++s) {
        const float angle = glm::radians(start + direction * sweep * static_cast<float>(s) / steps);
        // A point on the rectangle's edge in that direction (square in its own axes).
        float x = std::cos(angle);
        float y = std::sin(angle);
        // Dividing by the larger component pushes the unit circle out to a square: at 45 degrees
        // (0.707, 0.707) becomes (1, 1), the rectangle's corner.
        const float scale = 1.0f / std::max(std::abs(x), std::abs(y));
        x *= scale;
        y *= scale;
        fan.push_back(at(centre + halfX * x + halfY * y));
        if (s > 0) {
            // Vertex 0 is the centre, so the rim point of step s sits at index s + 1, and each
            // triangle joins the previous rim point to the new one.
            indices.push_back(0);
            indices.push_back(s);
            indices.push_back(s + 1);
        }
    }
    SDL_RenderGeometry(renderer_, texture, fan.data(), static_cast<int>(fan.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void UiPainter::PaintText(const engine::TextMesh& text) {
    const engine::Transform& transform = text.GetTransform();
    // Pixels per local unit where the text stands: the canvas's scale, or the camera's view of it.
    float scale = 1.0f;
    if (camera_ != nullptr) {
        // Measuring the projected length of one local unit takes in the object's scale and the
        // camera's distance together.
        scale = glm::length(Project(transform.TransformPoint(Vector3(1.0f, 0.0f, 0.0f))) -
                            Project(transform.TransformPoint(Vector3(0.0f))));
    } else if (const engine::Canvas* canvas = text.GetCanvas(); canvas != nullptr) {
        scale = const_cast<engine::Canvas*>(canvas)->GetRootCanvas()->GetScaleFactor();
    }
    // The glyphs are requested at their final pixel size instead of being stretched: a font size
    // of 24 at scale 1.5 asks for 36. Sizes that round to zero draw nothing.
    const int px = static_cast<int>(std::lround(text.GetFontSize() * scale));
    if (px < 1) return;
    Glyphs(renderer_, fonts_, text, text.DrawnColor(), px, height_,
           [this, &transform](const Vector3& local) { return Project(transform.TransformPoint(local)); });
}

void UiPainter::Glyphs(SDL_Renderer* renderer, FontCache& fonts, const engine::TextMesh& text,
                       const engine::Color& base, int pixelSize, int screenHeight,
                       const std::function<Vector2(const Vector3&)>& toScreen) {
    const std::string& plain = text.GetParsedText();
    for (const auto& glyph : text.Layout()) {
        std::size_t i = glyph.begin;
        if (i >= plain.size()) continue;
        const char32_t cp = NextCodepoint(plain, i);
        int w = 0;
        int h = 0;
        SDL_Texture* texture = fonts.Glyph(renderer, cp, pixelSize, w, h);
        if (texture == nullptr) continue;
        engine::Color color = base;
        // A colour run replaces the text's colour but still multiplies in its alpha, so coloured
        // words fade along with the rest.
        if (const auto run = text.GetParsed().ColorAt(glyph.begin))
            color = *run * engine::Color(1, 1, 1, base.a);
        // The glyph's line box top on the screen; the bitmap hangs from it.
        const Vector2 topLeft = toScreen(Vector3(glyph.box.min.x, glyph.box.Max().y, 0.0f));
        // Only the top left corner goes through `toScreen`; width and height are those of the
        // bitmap, so a rotated text moves its glyphs but keeps each one upright.
        SDL_FRect dst{topLeft.x, static_cast<float>(screenHeight) - topLeft.y, static_cast<float>(w),
                      static_cast<float>(h)};
        const SDL_Color c = ToSdl(color);
        // Colour and alpha modulation are state stored on the texture, so they are set before
        // every copy; otherwise a glyph would keep the tint of its previous use.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    }
}

void UiPainter::PaintParticles(const engine::ParticleSystem& system, float scale) {
    const engine::Transform& t = system.GetTransform();
    const float alpha = engine::CanvasGroup::EffectiveAlpha(system.GetObject());
    // Half the start size, in canvas units, times the effect's scale and the object's x scale: 10
    // with scales 2 and 1.5 gives a radius of 15.
    const float radius = system.main.startSize * 0.5f * scale * std::abs(t.GetLossyScale().x);
    for (const auto& particle : system.Particles()) {
        const Vector2 at(t.TransformPoint(particle.LocalPosition() * scale));
        engine::Color color = system.ParticleColor(particle);
        // The group alpha is looked up once per system and multiplied into each particle's own
        // alpha.
        color.a *= alpha;
        Disc(renderer_, at, radius, color, height_);
    }
}

void UiPainter::Disc(SDL_Renderer* renderer, Vector2 centre, float radius, const engine::Color& color,
                     int screenHeight) {
    constexpr int kSegments = 24;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0 || radius < 0.5f) return;
    std::vector<SDL_Vertex> v;
    std::vector<int> indices;
    SDL_Vertex middle{};
    middle.position = SDL_FPoint{centre.x, static_cast<float>(screenHeight) - centre.y};
    middle.color = c;
    v.push_back(middle);
    // The loop includes the last index, so 25 rim points are made and the last one falls on the
    // first, closing the circle.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        SDL_Vertex edge{};
        edge.position = SDL_FPoint{centre.x + radius * std::cos(a),
                                   static_cast<float>(screenHeight) - (centre.y + radius * std::sin(a))};
        edge.color = c;
        v.push_back(edge);
        if (i > 0) {
            indices.push_back(0);
            indices.push_back(i);
            indices.push_back(i + 1);
        }
    }
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace backends
