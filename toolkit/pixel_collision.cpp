#include "toolkit/pixel_collision.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"

namespace game {

PixelCollision* PixelCollision::s_instance = nullptr;

// ---- the reader ----

std::unique_ptr<PixelCollision::PixelReaderNode> PixelCollision::PixelReaderNode::create(
    engine::Vec2 readPoint) {
    std::unique_ptr<PixelReaderNode> node(new (std::nothrow) PixelReaderNode(readPoint));
    if (!node || !node->init()) return nullptr;
    return node;
}

PixelCollision::PixelReaderNode::PixelReaderNode(engine::Vec2 point) : readPoint(point) {
    setReadSize(engine::Size(1, 1));
}

void PixelCollision::PixelReaderNode::setReadSize(engine::Size size) {
    if (readSize.width * readSize.height < size.width * size.height) {
        pixels.reset();
        pixels.reset(new std::uint8_t[static_cast<std::size_t>(size.width * 4 * size.height)]());
    }
    readSize = size;
}

void PixelCollision::PixelReaderNode::draw(engine::Renderer& renderer, const engine::AffineTransform&) {
    command.init(getGlobalZOrder());
    command.func = [this] { onDraw(); };
    renderer.addCommand(command);
}

void PixelCollision::PixelReaderNode::onDraw() {
    const int width = static_cast<int>(readSize.width);
    const int height = static_cast<int>(readSize.height);
    engine::Renderer& renderer = engine::Director::getInstance().getRenderer();
    if (!renderer.readPixels(static_cast<int>(readPoint.x), static_cast<int>(readPoint.y), width, height,
                             pixels.get())) {
        // A failed read must not leave the last answer standing.
        std::memset(pixels.get(), 0, static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height));
    }
}

// ---- the hit test ----

PixelCollision* PixelCollision::getInstance() {
    if (!s_instance) s_instance = new PixelCollision();
    return s_instance;
}

void PixelCollision::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

PixelCollision::PixelCollision() {
    makeTargetIfNeeded();
    pixelReader = PixelReaderNode::create(engine::Vec2::ZERO);
}

bool PixelCollision::makeTargetIfNeeded() {
    // The target lives on the renderer of the window view it was made for, and is as large as its
    // window in pixels (the unit the sprite is drawn and the point read in), which can change
    // (full screen and back).
    const engine::Size window = engine::Director::getInstance().getWinSizeInPixels();
    const int width = static_cast<int>(window.width);
    const int height = static_cast<int>(window.height);
    if (renderTarget && renderTarget->isUsable() && renderTarget->getPixelsWide() == width &&
        renderTarget->getPixelsHigh() == height)
        return true;
    renderTarget = engine::RenderTarget::create(width, height);
    return renderTarget != nullptr;
}

PixelCollision::~PixelCollision() = default;

bool PixelCollision::collidesWithPoint(engine::Sprite* sprite, engine::Vec2 point) {
    return test(sprite, point, true);
}

bool PixelCollision::collidesWithPointUnclipped(engine::Sprite* sprite, engine::Vec2 point) {
    return test(sprite, point, false);
}

engine::Vec2 PixelCollision::targetPixelOf(const engine::Sprite& sprite, engine::Vec2 point) const {
    const engine::Node* parent = sprite.getParent();
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(point) : point;
    return world * engine::Director::getInstance().getContentScaleFactor();
}

bool PixelCollision::test(engine::Sprite* sprite, engine::Vec2 point, bool clipToReadPixel) {
    if (!sprite) return false;
    const engine::Vec2 pixel = targetPixelOf(*sprite, point);
    const std::uint8_t* read =
        drawAndRead(sprite, {static_cast<int>(pixel.x), static_cast<int>(pixel.y), 1, 1}, clipToReadPixel);
    return read && read[0] != 0;
}

std::optional<engine::Vec2> PixelCollision::firstHitAlong(engine::Sprite* sprite, engine::Vec2 from,
                                                          engine::Vec2 to) {
    constexpr int kPiecePixels = 64;
    if (!sprite) return std::nullopt;
    const engine::Vec2 a = targetPixelOf(*sprite, from);
    const engine::Vec2 b = targetPixelOf(*sprite, to);
    // One point a pixel along the longer axis: no pixel column or row of the stretch is skipped.
    const float longer = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    if (!std::isfinite(longer)) return std::nullopt;
    const int steps = static_cast<int>(std::ceil(longer));
    const auto at = [steps](engine::Vec2 p, engine::Vec2 q, int i) {
        return steps == 0 ? p : p + (q - p) * (static_cast<float>(i) / static_cast<float>(steps));
    };
    for (int first = 0; first <= steps; first += kPiecePixels + 1) {
        const int last = std::min(steps, first + kPiecePixels);
        // Pixels as the point test takes them: each coordinate cut towards zero.
        const auto pixelAt = [&](int i) {
            const engine::Vec2 p = at(a, b, i);
            return std::pair{static_cast<int>(p.x), static_cast<int>(p.y)};
        };
        const auto [x0, y0] = pixelAt(first);
        const auto [x1, y1] = pixelAt(last);
        const PixelArea area{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1,
                             std::abs(y1 - y0) + 1};
        const std::uint8_t* read = drawAndRead(sprite, area, true);
        if (!read) return std::nullopt;
        for (int i = first; i <= last; ++i) {
            const auto [x, y] = pixelAt(i);
            const std::size_t index =
                (static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.width) +
                 static_cast<std::size_t>(x - area.x)) *
                4;
            if (read[index] != 0) return at(from, to, i);
        }
    }
    return std::nullopt;
}

const std::uint8_t* PixelCollision::drawAndRead(engine::Sprite* sprite, PixelArea area, bool clipToArea) {
    if (!sprite || !pixelReader || !makeTargetIfNeeded()) return nullptr;
    // The answer is the picture's, even before it came.
    sprite->takeAwaitedPicture();
    engine::Director& director = engine::Director::getInstance();
    engine::Renderer& renderer = director.getRenderer();
    const engine::Node* parent = sprite->getParent();
    auto toWorld = [parent](engine::Vec2 p) { return parent ? parent->convertToWorldSpace(p) : p; };

    pixelReader->setReadPoint(engine::Vec2(static_cast<float>(area.x), static_cast<float>(area.y)));
    pixelReader->setReadSize(engine::Size(static_cast<float>(area.width), static_cast<float>(area.height)));

    // Every step is a command in the queue, so the state changes happen in order with the draws.
    auto queue = [&renderer](std::function<void()> step) {
        engine::CustomCommand command;
        command.func = std::move(step);
        renderer.addCommand(command);
    };
    if (clipToArea) {
        readArea = engine::Rect(static_cast<float>(area.x), static_cast<float>(area.y),
                                static_cast<float>(area.width), static_cast<float>(area.height));
        // One pointer in the callback: small enough for std::function to hold without allocating.
        queue([this] { engine::Director::getInstance().getRenderer().setClipRect(readArea); });
    }
    renderTarget->beginWithClear(engine::Color4F(0, 0, 0, 0));
    queue(
        [&renderer] { renderer.setColorMask({.red = true, .green = false, .blue = false, .alpha = true}); });

    // The target draws in world coordinates: the sprite stands at its world position for the pass.
    const engine::Vec2 position = sprite->getPosition();
    sprite->setPosition(toWorld(position));
    sprite->visit(renderer);
    pixelReader->visit(renderer);
    renderTarget->end();
    queue([&renderer] {
        renderer.setColorMask(engine::ColorMask{});
        renderer.clearClipRect();
    });
    renderer.render();
    sprite->setPosition(position);

    return pixelReader->getPixels();
}

}  // namespace game
