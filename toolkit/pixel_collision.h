#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/render/render_command.h"

namespace engine {
class RenderTarget;
class Renderer;
class Sprite;
}  // namespace engine

namespace game {

// Tells whether a point lies on the coloured pixels of one picture, whatever its bounding box
// and whatever covers it on screen: the picture is drawn alone into an off-screen target and the
// pixel under the point is read back. A pixel counts when its red component is not zero.
//
// One process-wide instance, made on first use. Its render target follows the window view: a new
// view (a new renderer, another size) gets a new target at the next test, so the instance never
// has to be destroyed with the view. Everything is in pixels: the target, the drawing and the
// point read. Main thread only, and never while a frame is being drawn: each test runs an
// immediate render pass of its own.
class PixelCollision {
  public:
    // Reads an area of whatever target is bound when the renderer runs its command.
    class PixelReaderNode : public engine::Node {
      public:
        // Null when the node's initialisation fails.
        static std::unique_ptr<PixelReaderNode> create(engine::Vec2 readPoint);
        explicit PixelReaderNode(engine::Vec2 readPoint);

        // The lower-left pixel of the area, in target pixels.
        void setReadPoint(engine::Vec2 point) { readPoint = point; }
        engine::Vec2 getReadPoint() const { return readPoint; }
        // The buffer only grows, so reading the same area again allocates nothing.
        void setReadSize(engine::Size size);
        engine::Size getReadSize() const { return readSize; }
        // RGBA bytes of the last read, red first; null before a size is set.
        const std::uint8_t* getPixels() const { return pixels.get(); }

        // Queues the read after whatever was visited before it.
        void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;
        // Reads the area now (the renderer calls it in its place in the queue).
        void onDraw();

      private:
        engine::Vec2 readPoint;
        engine::Size readSize;
        std::unique_ptr<std::uint8_t[]> pixels;
        engine::CustomCommand command;
    };

    static PixelCollision* getInstance();
    static void destroyInstance();

    // Whether the sprite's own drawing has a non-zero red component at the point, given in the
    // space of the sprite's parent. Only the one pixel read is cleared and drawn (clipped), so a
    // test costs one pixel's work. The sprite is back where it was afterwards.
    bool collidesWithPoint(engine::Sprite* sprite, engine::Vec2 point);
    // The same answer by clearing and drawing the whole target: what the clipped test must equal.
    bool collidesWithPointUnclipped(engine::Sprite* sprite, engine::Vec2 point);
    // Walks the stretch from `from` to `to` (in the space of the sprite's parent) and answers the
    // first point of it where collidesWithPoint would answer true; nothing when the whole stretch
    // misses. Points are taken at most a pixel apart, and each stretch of up to 64 pixels costs
    // one clipped pass that reads its pixels at once. A stretch of no length is the point test.
    std::optional<engine::Vec2> firstHitAlong(engine::Sprite* sprite, engine::Vec2 from, engine::Vec2 to);

  private:
    PixelCollision();
    ~PixelCollision();
    PixelCollision(const PixelCollision&) = delete;
    PixelCollision& operator=(const PixelCollision&) = delete;

    // Target pixels: the lower-left pixel and the size of an area.
    struct PixelArea {
        int x = 0;
        int y = 0;
        int width = 1;
        int height = 1;
    };

    bool test(engine::Sprite* sprite, engine::Vec2 point, bool clipToReadPixel);
    // The target pixel under a point of the sprite's parent's space.
    engine::Vec2 targetPixelOf(const engine::Sprite& sprite, engine::Vec2 point) const;
    // Draws the sprite alone and reads the area back (RGBA rows from the bottom up); clipped,
    // only the area is cleared and drawn. Null when there is nothing to draw into.
    const std::uint8_t* drawAndRead(engine::Sprite* sprite, PixelArea area, bool clipToArea);
    // A target on the current renderer of the window's size in pixels; false when none can be made.
    bool makeTargetIfNeeded();

    static PixelCollision* s_instance;

    std::unique_ptr<engine::RenderTarget> renderTarget;
    std::unique_ptr<PixelReaderNode> pixelReader;
    engine::Rect readArea;  // the pixels a clipped test draws, kept for its queued command
};

}  // namespace game
