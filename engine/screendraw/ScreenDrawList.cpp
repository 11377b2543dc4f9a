/*
 * Turns canvases and document pages into one vertex list, cut into runs that share a clip and a
 * picture. Build walks both trees parent first, so the order of appending is the drawing order.
 * Plain shapes and pictures end in AddTriangle, while letters go straight into the vertices from
 * AddLines; both count into the last batch, so SetBatch must have opened one before. The picture
 * set by BeginSprite and the latest text layout are shared members, each to be set just before the
 * drawing that reads it.
 */
#include "engine/screendraw/ScreenDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/document/Document.h"
#include "engine/document/TextElement.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// An inline sprite is a square of this share of the font size.
constexpr float kSpriteShare = 0.9f;

// Text of document pages: the page's own colour for text is not part of its style, so white.
constexpr Color kDocumentTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// Rectangles that don't overlap give a size of zero, not a negative one: spans 0 to 100 and 150 to
// 200 give x0 = 150, x1 = 100 and width 0. Nested clips thus stay empty once they are empty.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Where a ray from inside (or on the edge of) a rectangle leaves it.
Vector2 Exit(const Rect& rect, Vector2 from, Vector2 direction) {
    // The nearest side hit wins. From the centre (50, 25) of a 100 by 50 rectangle at 45 degrees,
    // the right side is about 70.7 away and the top about 35.4, so the ray leaves at (75, 50).
    // Components near zero are skipped, since the cosine of 90 degrees is not exactly 0 in floats
    // and would give a meaningless distance.
    float t = 1e30f;
    if (direction.x > 1e-6f) {
        t = std::min(t, (rect.x + rect.width - from.x) / direction.x);
    } else if (direction.x < -1e-6f) {
        t = std::min(t, (rect.x - from.x) / direction.x);
    }
    if (direction.y > 1e-6f) {
        t = std::min(t, (rect.y + rect.height - from.y) / direction.y);
    } else if (direction.y < -1e-6f) {
        t = std::min(t, (rect.y - from.y) / direction.y);
    }
    return {from.x + direction.x * t, from.y + direction.y * t};
}

// Unit vector for an angle measured counter-clockwise from the right, with y up.
Vector2 Direction(float degrees) {
    return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
}

// The horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom ... 1 top) place of an alignment.
void Place(TextAlignment alignment, float& horizontal, float& vertical) {
    // Relies on the enum's values running row by row from the upper left, three to a row: 0 gives
    // (0, 1), 4 gives (0.5, 0.5) and 8 gives (1, 0). Reordering the enum would move texts.
    const int index = static_cast<int>(alignment);
    horizontal = static_cast<float>(index % 3) * 0.5f;
    vertical = 1.0f - static_cast<float>(index / 3) * 0.5f;
}

} // namespace

void ScreenDrawList::Build(const UISystem& ui, const std::vector<document::Document*>& documents,
                           GlyphSource& glyphs, int screenWidth, int screenHeight) {
    vertices_.clear();
    batches_.clear();
    // The glyph source is borrowed for this build; the Add methods reach it through this pointer,
    // so it must be set before any of them runs.
    glyphs_ = &glyphs;
    screenHeight_ = screenHeight;
    const Rect screen(0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    clip_ = screen;

    // Bottom canvas first: lower sorting order, then the earlier enabled. World canvases lie under all.
    canvases_.clear();
    worldCanvases_.clear();
    for (Canvas* canvas : ui.Canvases()) {
        // Nested canvases are left out because AddObject reaches them as children of their root;
        // listing them too would draw them twice. Their own sorting order therefore has no effect
        // here.
        if (!canvas->IsRootCanvas() || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        if (!canvas->IsWorldSpace()) {
            canvases_.push_back(canvas);
        } else if (camera_ != nullptr) {
            // One depth, that of the canvas's own position, orders the whole canvas, so canvases
            // that cross each other are not split.
            const float depth = camera_->WorldToScreenPoint(canvas->GetTransform().Position()).z;
            worldCanvases_.emplace_back(depth, canvas);
        }
    }
    std::stable_sort(worldCanvases_.begin(), worldCanvases_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, canvas] : worldCanvases_) {
        AddWorldCanvas(*canvas, screen);
    }
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (const Canvas* canvas : canvases_) {
        AddObject(canvas->GetGameObject(), 1.0f, screen);
    }

    // Sorted in a copy, so the caller's list keeps its order. Pages with equal sorting orders stay
    // in the order given.
    documents_.assign(documents.begin(), documents.end());
    std::stable_sort(documents_.begin(), documents_.end(), [](document::Document* a, document::Document* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    // AddElement never opens a batch itself, and the last canvas may have left a scroll view's
    // clip behind or there may have been no canvas at all. This gives the pages a batch with the
    // whole screen as clip.
    SetBatch(screen, nullptr);
    for (document::Document* page : documents_) {
        AddElement(page->RootVisualElement(), page->GetPanel().Scale());
    }
}

// Makes the last batch match the clip and picture, so that triangles added next belong to it.
// Nothing is added when it matches already, which lets neighbouring elements share one run.
void ScreenDrawList::SetBatch(const Rect& clip, const std::shared_ptr<const Texture>& texture) {
    if (batches_.empty() || !SameRect(batches_.back().clip, clip) || batches_.back().texture != texture) {
        // A run that got no triangles is retargeted instead of being left in the middle of the
        // list. Its first vertex is still right, as nothing was appended since. The last run may
        // still end a build with a count of 0.
        if (!batches_.empty() && batches_.back().count == 0) {
            batches_.back().clip = clip;
            batches_.back().texture = texture;
        } else {
            batches_.push_back({clip, static_cast<int>(vertices_.size()), 0, texture});
        }
    }
    // Remembered so that BeginSprite and EndSprite can change the picture and keep the clip.
    clip_ = clip;
}

// Draws an object and then its children. Alpha and clip are passed by value, so what a group or
// viewport changes reaches its descendants but not its siblings.
void ScreenDrawList::AddObject(const GameObject& object, float alpha, Rect clip) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. At 0 or below, the whole subtree
        // is skipped.
        alpha *= group->Alpha();
    }
    if (alpha <= 0.0f) {
        return;
    }
    // The subtree of an earlier sibling may have left a narrower clip in the last batch, so the
    // object's own clip is set again before it draws.
    SetBatch(clip, nullptr);
    if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->IsActiveAndEnabled()) {
        AddImage(*image, alpha);
    }
    if (const Text* text = object.GetComponent<Text>(); text != nullptr && text->IsActiveAndEnabled()) {
        const RectTransform& rect = text->GetRectTransform();
        const float pixelsPerUnit = rect.PixelsPerUnit().y;
        const Rect box = rect.ScreenRect();
        // There is one layout for all texts, and AddLines reads the latest result, so no other
        // text may be laid out between the two calls.
        layout_.LayLabel(*text, pixelsPerUnit, box.width, box.height, *glyphs_);
        SetBatch(clip, nullptr);
        // Parsed colours are the tags' own (white untagged); the label's colour tints them all.
        Color tint = text->GetColor();
        tint.a *= alpha;
        AddLines(text->Glyphs(), text->SpriteAsset(), box, text->Alignment(), tint, text->Saturation());
    }
    if (const auto* particles = object.GetComponent<UIParticleSystem>();
        particles != nullptr && particles->IsActiveAndEnabled()) {
        AddParticles(*particles, alpha);
    }
    // A scroll view's viewport clips everything inside it.
    const Transform& transform = object.GetTransform();
    // The viewport can be the scroll view's own object or a direct child of it. The clip is
    // narrowed only after the object's own image and text were added, so these keep the outer clip
    // and just the children get the new one.
    if (const ScrollRect* scroll = object.GetComponent<ScrollRect>();
        scroll != nullptr && scroll->Viewport() == object.GetComponent<RectTransform>()) {
        clip = Intersect(clip, scroll->Viewport()->ScreenRect());
    } else if (const Transform* parent = transform.Parent()) {
        const ScrollRect* outer = parent->GetGameObject().GetComponent<ScrollRect>();
        if (outer != nullptr && outer->Viewport() != nullptr &&
            outer->Viewport() == object.GetComponent<RectTransform>()) {
            clip = Intersect(clip, outer->Viewport()->ScreenRect());
        }
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        AddObject(transform.GetChild(i)->GetGameObject(), alpha, clip);
    }
}

// AddObject lays the canvas out flat as if it were on the screen, and the vertices it appended are
// then projected in place. The corner test comes first, so a rejected canvas leaves no triangles
// to undo.
void ScreenDrawList::AddWorldCanvas(const Canvas& canvas, const Rect& screen) {
    const Transform& plane = canvas.GetTransform();
    const Rect own = canvas.GetGameObject().GetComponent<RectTransform>()->ScreenRect();
    // Only a canvas wholly in front of the camera: its corners in front keep every point inside there.
    for (const Vector2 corner :
         {Vector2(own.x, own.y), Vector2(own.x + own.width, own.y), Vector2(own.x, own.y + own.height),
          Vector2(own.x + own.width, own.y + own.height)}) {
        if (camera_->WorldToScreenPoint(plane.TransformPoint(Vector3(corner.x, corner.y, 0.0f))).z <= 0.0f) {
            return;
        }
    }
    SetBatch(screen, nullptr);
    const std::size_t firstVertex = vertices_.size();
    // Starts at the batch that is open now, not at the next one: if it is still empty, AddObject
    // may retarget it to a viewport's clip, which must be replaced below as well. If it already
    // holds triangles, its clip is the screen anyway.
    const std::size_t firstBatch = batches_.size() - 1;
    AddObject(canvas.GetGameObject(), 1.0f, screen);
    for (std::size_t i = firstVertex; i < vertices_.size(); ++i) {
        ScreenVertex& vertex = vertices_[i];
        const Vector3 seen =
            camera_->WorldToScreenPoint(plane.TransformPoint(Vector3(vertex.x, vertex.y, 0.0f)));
        vertex.x = seen.x;
        vertex.y = seen.y;
    }
    // Clips worked out in the canvas's plane mean nothing on the screen.
    for (std::size_t i = firstBatch; i < batches_.size(); ++i) {
        batches_[i].clip = screen;
    }
    SetBatch(screen, nullptr);
}

void ScreenDrawList::AddParticles(const UIParticleSystem& system, float alpha) {
    // Each particle is the element's size, centred where it flies.
    const Rect own = system.GetGameObject().GetComponent<RectTransform>() != nullptr
                         ? system.GetGameObject().GetComponent<RectTransform>()->ScreenRect()
                         : Rect();
    Color color = system.GetColor();
    color.a *= alpha;
    for (const UIParticleSystem::Particle& particle : system.Particles()) {
        const Rect square(particle.position.x - own.width * 0.5f, particle.position.y - own.height * 0.5f,
                          own.width, own.height);
        // The target rectangle differs for each particle, so the texture mapping must be set again
        // for each. The picture stays the same, so SetBatch finds a match and the run goes on.
        BeginSprite(system.GetSprite().get(), square);
        AddRect(square, color, 1.0f);
    }
    // One run of the picture for all of them.
    EndSprite();
}

void ScreenDrawList::AddImage(const Image& image, float alpha) {
    Color color = image.GetColor();
    color.a *= alpha;
    const float saturation = image.Saturation();
    const Rect rect = image.GetRectTransform().ScreenRect();
    // Besides having nothing to show, an empty rectangle would make AddTriangle divide by zero
    // when it maps the picture.
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    // A sprite with a picture draws its rectangle of the texture across the image's rectangle.
    BeginSprite(image.GetSprite().get(), rect);
    AddShape(image, rect, color, saturation);
    EndSprite();
}

void ScreenDrawList::BeginSprite(const Sprite* sprite, const Rect& rect) {
    // A sprite lacking usable pixels leaves this false, and the shape is then drawn in its plain
    // colour from the atlas's white texel.
    textured_ = sprite != nullptr && sprite->texture && sprite->texture->width > 0 &&
                sprite->texture->height > 0 && !sprite->texture->pixels.empty();
    if (!textured_) {
        return;
    }
    const Texture& texture = *sprite->texture;
    // A sprite rectangle without an area stands for the whole texture.
    const Rect source =
        sprite->rect.width > 0.0f && sprite->rect.height > 0.0f
            ? sprite->rect
            : Rect(0.0f, 0.0f, static_cast<float>(texture.width), static_cast<float>(texture.height));
    const float w = static_cast<float>(texture.width);
    const float h = static_cast<float>(texture.height);
    // Texture rows run from the top; sprite rectangles from the bottom.
    uvFrom_ = rect;
    // The height is negative because v runs down while y runs up. In a texture 200 high, a sprite
    // from y = 50 to 150 gets v = 0.75 at its bottom edge and a height of -0.5, so v = 0.25 at its
    // top.
    uvTo_ = Rect(source.x / w, 1.0f - source.y / h, source.width / w, -source.height / h);
    SetBatch(clip_, sprite->texture);
}

// Goes back to the atlas, which letters and plain shapes that follow need. Does nothing when
// BeginSprite found no picture.
void ScreenDrawList::EndSprite() {
    if (textured_) {
        textured_ = false;
        SetBatch(clip_, nullptr);
    }
}

// Adds the filled part of the image. Since the picture is mapped over the full rectangle, a
// partial fill uncovers part of it and doesn't squeeze it. Beyond the two early returns the amount
// lies strictly between 0 and 1.
void ScreenDrawList::AddShape(const Image& image, const Rect& rect, const Color& color, float saturation) {
    if (image.Type() == ImageType::Simple || image.FillAmount() >= 1.0f) {
        AddRect(rect, color, saturation);
        return;
    }
    const float amount = image.FillAmount();
    if (amount <= 0.0f) {
        return;
    }
    const int origin = static_cast<int>(image.GetFillOrigin());
    switch (image.GetFillMethod()) {
    case FillMethod::Horizontal: {
        // Origin 1 fills from the far side: at amount 0.25 a 200 wide rectangle gets a strip of 50
        // that starts 150 from its left. The vertical case does the same from the top.
        const float width = rect.width * amount;
        AddRect(Rect(origin == 1 ? rect.x + rect.width - width : rect.x, rect.y, width, rect.height), color,
                saturation);
        return;
    }
    case FillMethod::Vertical: {
        const float height = rect.height * amount;
        AddRect(Rect(rect.x, origin == 1 ? rect.y + rect.height - height : rect.y, rect.width, height), color,
                saturation);
        return;
    }
    default:
        break;
    }
    // Radial fills: a fan from the centre (360), an edge's middle (180) or a corner (90), sweeping from
    // the origin's side clockwise (decreasing angles, y up) or counter-clockwise.
    Vector2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    float start = 0.0f;
    float sweep = 360.0f;
    // Edges Bottom, Right, Top, Left, as angles from the centre.
    const float edgeAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Angles are taken as start - side * degrees, so 1 sweeps clockwise and -1 the other way.
    const float side = image.FillClockwise() ? 1.0f : -1.0f;
    if (image.GetFillMethod() == FillMethod::Radial360) {
        start = edgeAngle[origin];
    } else if (image.GetFillMethod() == FillMethod::Radial180) {
        sweep = 180.0f;
        // For the bottom edge the fan sits at its middle; clockwise, the start is -90 + 180 + 90 =
        // 180, so it sweeps from the left over the top to the right.
        const Vector2 edge = Direction(edgeAngle[origin]);
        centre = {centre.x + edge.x * rect.width * 0.5f, centre.y + edge.y * rect.height * 0.5f};
        // The half inside the rectangle lies opposite the edge.
        start = edgeAngle[origin] + 180.0f + 90.0f * side;
    } else {
        sweep = 90.0f;
        // Corners BottomLeft, TopLeft, TopRight, BottomRight.
        const Vector2 corners[4] = {{rect.x, rect.y},
                                    {rect.x, rect.y + rect.height},
                                    {rect.x + rect.width, rect.y + rect.height},
                                    {rect.x + rect.width, rect.y}};
        // Angle from each corner to the inside, halfway between its two sides. Adding 45 in the
        // sweep's direction gives the first side: bottom left, clockwise, starts at 90 (up) and
        // ends at 0 (right).
        const float inward[4] = {45.0f, -45.0f, -135.0f, 135.0f};
        centre = corners[origin];
        start = inward[origin] + 45.0f * side;
    }
    // The outline: the start ray, every rectangle corner the sweep passes, the end ray.
    const float swept = sweep * amount;
    fan_.clear();
    fan_.push_back(centre);
    fan_.push_back(Exit(rect, centre, Direction(start)));
    const Vector2 corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.width, rect.y},
                                {rect.x + rect.width, rect.y + rect.height},
                                {rect.x, rect.y + rect.height}};
    float passed[4];
    int count = 0;
    for (const Vector2& corner : corners) {
        const Vector2 to(corner.x - centre.x, corner.y - centre.y);
        // For a 90 degree fill the centre is itself a corner, and a zero vector has no useful
        // angle.
        if (std::fabs(to.x) + std::fabs(to.y) < 1e-4f) {
            continue; // the fan's own corner
        }
        const float angle = std::atan2(to.y, to.x) * Mathf::Rad2Deg;
        // How far along the sweep the corner lies, in degrees.
        const float along = std::fmod(((start - angle) * side) + 720.0f, 360.0f);
        if (along > 0.0f && along < swept) {
            // Kept in order as they come (four at most).
            int at = count++;
            for (; at > 0 && passed[at - 1] > along; --at) {
                passed[at] = passed[at - 1];
            }
            passed[at] = along;
        }
    }
    // Without these points the triangles would cut straight across the corners. In the half-filled
    // square the fan is the centre, top middle, two right corners and bottom middle, which makes
    // three triangles.
    for (int i = 0; i < count; ++i) {
        fan_.push_back(Exit(rect, centre, Direction(start - side * passed[i])));
    }
    fan_.push_back(Exit(rect, centre, Direction(start - side * swept)));
    AddFan(color, saturation);
}

// Joins the first point to each neighbouring pair of the others, so the points must be in sweep
// order. Fewer than three add nothing.
void ScreenDrawList::AddFan(const Color& color, float saturation) {
    for (std::size_t i = 1; i + 1 < fan_.size(); ++i) {
        AddTriangle(fan_[0], fan_[i], fan_[i + 1], color, saturation);
    }
}

void ScreenDrawList::AddRect(const Rect& rect, const Color& color, float saturation) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) {
        return;
    }
    const Vector2 a(rect.x, rect.y);
    const Vector2 b(rect.x + rect.width, rect.y);
    const Vector2 c(rect.x + rect.width, rect.y + rect.height);
    const Vector2 d(rect.x, rect.y + rect.height);
    AddTriangle(a, b, c, color, saturation);
    AddTriangle(a, c, d, color, saturation);
}

// Adds three vertices to the open batch. With a picture active, each corner's place within uvFrom_
// is carried over to the same relative place in uvTo_; otherwise all three share the white texel,
// so only the colour shows.
void ScreenDrawList::AddTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& color, float saturation) {
    float u = 0.0f;
    float v = 0.0f;
    glyphs_->WhiteTexel(u, v);
    for (const Vector2 corner : {a, b, c}) {
        if (textured_) {
            u = uvTo_.x + uvTo_.width * (corner.x - uvFrom_.x) / uvFrom_.width;
            v = uvTo_.y + uvTo_.height * (corner.y - uvFrom_.y) / uvFrom_.height;
        }
        vertices_.push_back({corner.x, corner.y, u, v, color, saturation});
    }
    batches_.back().count += 3;
}

// The glyphs must be the ones last laid out, since lines and advances refer to them by index, and
// the open batch must be the atlas's.
void ScreenDrawList::AddLines(const std::vector<RichTextGlyph>& glyphs, const TextSpriteAsset* sprites,
                              const Rect& box, TextAlignment alignment, const Color& tint, float saturation) {
    float horizontal = 0.0f;
    float vertical = 0.0f;
    Place(alignment, horizontal, vertical);
    const float total = layout_.Height(*glyphs_);
    const float sizeScale = layout_.SizeScale();
    // The free height is shared out by the alignment: a 100 high box with 40 of centred text
    // starts 30 below its top. Text taller than the box makes this negative, so centred text
    // sticks out equally at both ends.
    float top = box.y + box.height - (box.height - total) * (1.0f - vertical);
    for (const TextLayout::Line& line : layout_.Lines()) {
        const float baseline = top - glyphs_->Ascent(line.size);
        float x = box.x + (box.width - line.width) * horizontal;
        for (int i = line.first; i < line.end; ++i) {
            const RichTextGlyph& glyph = glyphs[i];
            const Color color = glyph.color * tint;
            // The layout's scale includes what auto sizing chose, so letters are drawn at the size
            // they were measured at.
            const float size = glyph.size * sizeScale;
            GlyphMetrics m;
            if (glyph.kind == GlyphKind::Character && glyphs_->Glyph(glyph.character, size, m) &&
                m.x1 > m.x0) {
                const float x0 = x + m.x0;
                const float x1 = x + m.x1;
                const float y0 = baseline + m.y0;
                const float y1 = baseline + m.y1;
                // Written here directly because the glyph carries its own atlas coordinates, so
                // the batch count must be raised by hand. The bottom corners take v1, as v runs
                // down.
                vertices_.insert(vertices_.end(), {{x0, y0, m.u0, m.v1, color, saturation},
                                                   {x1, y0, m.u1, m.v1, color, saturation},
                                                   {x1, y1, m.u1, m.v0, color, saturation},
                                                   {x0, y0, m.u0, m.v1, color, saturation},
                                                   {x1, y1, m.u1, m.v0, color, saturation},
                                                   {x0, y1, m.u0, m.v0, color, saturation}});
                batches_.back().count += 6;
            } else if (glyph.kind == GlyphKind::Sprite) {
                // A square of the font size on the baseline: the set's picture, or its tint without one.
                const Rect square(x, baseline, size * kSpriteShare, size * kSpriteShare);
                // An index outside the set falls back to the plain tinted square.
                const bool known = sprites != nullptr && glyph.spriteIndex >= 0 &&
                                   glyph.spriteIndex < static_cast<int>(sprites->sprites.size());
                BeginSprite(known ? sprites->sprites[glyph.spriteIndex].get() : nullptr, square);
                AddRect(square, color, saturation);
                EndSprite();
            }
            // The advance comes from the layout, which gives a sprite the full font size: at size
            // 20 the square is 18 wide and the pen moves 20, leaving a small gap.
            x += layout_.Advances()[i];
        }
        top -= glyphs_->LineHeight(line.size);
    }
}

void ScreenDrawList::AddElement(const document::VisualElement& element, float scale) {
    // Hiding an element hides its children too, since the walk stops here.
    if (element.GetStyle().visibility == document::Visibility::Hidden) {
        return;
    }
    const Rect bound = element.WorldBound();
    // Pages measure from the top left in layout units; the screen from the bottom left in pixels.
    const Rect box(bound.x * scale, static_cast<float>(screenHeight_) - (bound.y + bound.height) * scale,
                   bound.width * scale, bound.height * scale);
    // On a 1080 high screen at scale 2, an element at y = 10 with height 20 gets its bottom at
    // 1080 - 60 = 1020 and its top at 1060, 20 pixels under the screen's top.
    AddRect(box, element.GetStyle().backgroundColor, 1.0f);
    if (const auto* text = dynamic_cast<const document::TextElement*>(&element);
        text != nullptr && !text->Text().empty()) {
        const std::vector<RichTextGlyph> glyphs =
            ParseRichText(text->Text(), kDocumentTextColor, element.GetStyle().fontSize);
        // The -1 shows all characters, and the page's scale turns font sizes into pixels to match
        // the box.
        layout_.Lay(glyphs, -1, scale, box.width, true, *glyphs_);
        AddLines(glyphs, nullptr, box, TextAlignment::UpperLeft, Color::White(), 1.0f);
    }
    for (const std::shared_ptr<document::VisualElement>& child : element.Children()) {
        AddElement(*child, scale);
    }
}

} // namespace engine
