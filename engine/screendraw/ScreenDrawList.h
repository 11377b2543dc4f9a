#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/screendraw/GlyphSource.h"
#include "engine/screendraw/TextLayout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

class Camera;
class Canvas;
struct Sprite;
struct Texture;
struct TextSpriteAsset;
class GameObject;
class Image;
class UISystem;
class UIParticleSystem;
namespace document {
class Document;
class VisualElement;
} // namespace document

/// A corner of a screen triangle: pixels from the bottom left, atlas coordinates, colour, and how
/// coloured it is drawn (0 grey, 1 full colour).
struct ScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    Color color;
    float saturation = 1.0f;
};

/// A run of triangles drawn inside one clip rectangle (screen pixels) from one picture: a sprite's
/// texture, or the font atlas (null) for text and plain shapes.
struct ScreenBatch {
    Rect clip;
    int first = 0;
    int count = 0;
    std::shared_ptr<const Texture> texture;
};

/// What the screens show in a frame, as triangles for a graphics device: the world-space canvases as the
/// camera sees them (the farthest first), then every enabled screen canvas from the bottom one up, each
/// element over its parent and later siblings over earlier ones (images simple or filled, texts laid out in
/// their rectangles, payout particles at their places), then the enabled document pages over all canvases.
/// Scroll views clip what lies in their viewport. Building again reuses the lists.
class ScreenDrawList {
public:
    /// Gathers the canvases and pages of a screen of the given pixel size.
    void Build(const UISystem& ui, const std::vector<document::Document*>& documents, GlyphSource& glyphs,
               int screenWidth, int screenHeight);

    /// The camera world-space canvases are seen through; without one they are not drawn.
    void SetCamera(const Camera* camera) { camera_ = camera; }

    /// The triangles, three vertices each.
    const std::vector<ScreenVertex>& Vertices() const { return vertices_; }
    /// The runs of triangles by clip rectangle, in drawing order.
    const std::vector<ScreenBatch>& Batches() const { return batches_; }

private:
    void AddObject(const GameObject& object, float alpha, Rect clip);
    /// Draws a world-space canvas in its own plane, then moves its vertices to where the camera sees them.
    void AddWorldCanvas(const Canvas& canvas, const Rect& screen);
    void AddImage(const Image& image, float alpha);
    void AddParticles(const UIParticleSystem& system, float alpha);
    void AddShape(const Image& image, const Rect& rect, const Color& color, float saturation);
    void AddElement(const document::VisualElement& element, float scale);
    void AddRect(const Rect& rect, const Color& color, float saturation);
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& color, float saturation);
    void AddFan(const Color& color, float saturation);
    void SetBatch(const Rect& clip, const std::shared_ptr<const Texture>& texture);
    /// Draws the glyphs laid out last in a rectangle, their colours tinted, sprites from the set.
    void AddLines(const std::vector<RichTextGlyph>& glyphs, const TextSpriteAsset* sprites, const Rect& box,
                  TextAlignment alignment, const Color& tint, float saturation);
    /// Until EndSprite, shapes draw the sprite's picture across the rectangle (nothing changes for a
    /// sprite without one).
    void BeginSprite(const Sprite* sprite, const Rect& rect);
    void EndSprite();

    GlyphSource* glyphs_ = nullptr;
    const Camera* camera_ = nullptr;
    int screenHeight_ = 0;
    std::vector<ScreenVertex> vertices_;
    std::vector<ScreenBatch> batches_;
    std::vector<Canvas*> canvases_;
    std::vector<std::pair<float, Canvas*>> worldCanvases_;
    std::vector<document::Document*> documents_;
    TextLayout layout_;
    std::vector<Vector2> fan_;
    Rect clip_;
    /// While an image draws from its sprite: the image's rectangle and the sprite's texture coordinates.
    bool textured_ = false;
    Rect uvFrom_;
    Rect uvTo_;
};

} // namespace engine
