#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/render/damage_region.h"
#include "engine/render/frame_record.h"
#include "engine/render/image.h"
#include "engine/render/render_command.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

class FlatTiles;
class WindowFrame;
class RenderTarget;
class Texture;
enum class PixelBlend;
struct HeldPixels;

// Which colour channels drawing may change.
struct ColorMask {
    bool red = true, green = true, blue = true, alpha = true;

    constexpr bool operator==(const ColorMask&) const = default;
    constexpr bool all() const { return red && green && blue && alpha; }
};

// The work of drawing since the frame began: quads run, the cells they were drawn in (a quad
// larger than 512 pixels goes as a grid of smaller ones, and only over the target) and quads
// left out because no grid of a bounded size draws them; and whether the frame was drawn only
// where it changed.
struct DrawCounts {
    std::uint64_t quads = 0;
    std::uint64_t cells = 0;
    std::uint64_t leftOut = 0;
    bool inPart = false;
};

// Keeps the SDL renderer alive for the textures made on it (they hold it weakly).
class RendererHandle {
  public:
    explicit RendererHandle(SDL_Renderer* sdlRenderer) : renderer(sdlRenderer) {}
    SDL_Renderer* get() const { return renderer; }

  private:
    SDL_Renderer* renderer;
};

// Draws on SDL_Renderer. Visiting the tree queues commands; render() runs the queue in order.
// Everything given to the renderer is GL-style (origin bottom left); it alone turns that into
// SDL's top-left pixels. Frames are drawn into an internal frame target of the window size, which
// is what screenshots read and what a frame drawn in part starts from.
class Renderer {
  public:
    // The pixel format of the frame and of every render target (SDL_PIXELFORMAT_ARGB8888).
    static const std::uint32_t kTargetFormat;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Where the first frame after attach is drawn. A window someone waits to see takes it
    // straight, so that neither making the frame target nor copying the frame across stands
    // before the first sight of the game; the target is made with the frame after it, and a
    // screenshot of that first frame reads the window, which keeps no alpha. A headless one,
    // read back alpha and all, draws every frame through the target.
    enum class FirstFrame { ThroughTheTarget, StraightToTheWindow };

    // Binds the SDL renderer (null unbinds) and the window size in pixels.
    void attach(SDL_Renderer* renderer, int pixelsWide, int pixelsHigh,
                FirstFrame first = FirstFrame::ThroughTheTarget);
    // The window's drawable size changed: the frame target is made anew at the new size; the
    // textures stay. False (and a log line) when the new target cannot be made; the old one is kept.
    bool resizeFrame(int pixelsWide, int pixelsHigh);
    SDL_Renderer* getSdlRenderer() const;
    // Pixels per point (the director's content scale factor). Another factor puts the same
    // quads on other pixels: the next frame is drawn whole.
    void setPixelsPerPoint(float factor) {
        if (factor != pixelsPerPoint) forgetShownFrame();
        pixelsPerPoint = factor;
    }
    float getPixelsPerPoint() const { return pixelsPerPoint; }
    std::weak_ptr<RendererHandle> handle() const { return sharedHandle; }
    // Whether a turned or stretched picture quad of one colour is drawn by the renderer's own pixel
    // loops (on SDL's software renderer, whose triangle path is slow and whose stretched copy
    // clipped takes other texels) from the pixels its texture holds on the CPU
    // (Texture::getHeldPixels); SDL draws it otherwise.
    bool drawsPicturesItself() const { return software; }
    // Whether frames are drawn straight into the window's surface (see WindowFrame), with no
    // frame target between them and the window.
    bool drawsIntoWindowSurface() const { return windowFrame != nullptr; }

    // ---- queueing ----

    // A textured quad (corners in world points). A null texture draws a flat-coloured quad.
    void addQuad(std::shared_ptr<const Texture> texture, const Quad& quad, const BlendFunc& blend);
    // The callback is copied into the queue.
    void addCommand(const CustomCommand& command);
    // Until the matching popTarget, commands draw into target (RenderTarget uses these).
    void pushTarget(RenderTarget* target, std::optional<Color4F> clearColor);
    void popTarget();
    bool hasQueuedCommands() const { return !queue.empty(); }
    // Whether running the queue as the next frame would change what the window shows: false when
    // it holds the same quads of the same pictures, in the same places, colours and order, as the
    // frame shown last, under the same clip and colour mask. A queue with a custom command or a
    // render target always changes it: what those draw is not known before they run.
    bool queueChangesShownFrame();
    // Draws the queue as the next frame and presents it (what beginFrame, render and presentFrame
    // do), keeping what does not move: when the frame's first quads draw as the last frame's did,
    // the frame target as they left it is kept (the backdrop), and the next frames whose first
    // quads are those again draw only where the frame changed. That is the pixels of the quads that
    // differ from the shown frame's, where they were and where they are, grown by every later quad
    // that reaches into them until none more does: there the backdrop is copied back and the quads
    // that reach in are drawn whole, in order, and only those pixels are presented (on the
    // software renderer's window surface). A change over half the window draws all but the
    // backdrop. The pixels are those of drawing the whole queue. Call queueChangesShownFrame first.
    void drawQueuedFrame();
    // Empties the queue without running it (a frame that would change nothing).
    void discardQueue();
    // The next frame is drawn whatever its queue (the window lost its pixels: uncovered, resized).
    void forgetShownFrame();

    // Runs and clears the queue. Called by the director each frame and by anyone who needs an
    // immediate pass (for example inside a touch callback).
    void render();
    // Clears the frame target to black (start of a frame).
    void beginFrame();
    // Shows the frame in the window.
    void presentFrame();

    // ---- state used while commands run ----

    // Drawing and clearing only touch pixels inside rect (pixels of the bound target, origin
    // at its bottom left). Takes effect for commands run after it is set.
    void setClipRect(const Rect& rectInPixels);
    void clearClipRect();
    std::optional<Rect> getClipRect() const { return clip; }

    // Channels that drawing may write; the others keep their values.
    void setColorMask(const ColorMask& mask) { colorMask = mask; }
    ColorMask getColorMask() const { return colorMask; }

    // Reads pixels of the target bound at this moment (the frame target outside render targets)
    // as RGBA bytes into out (width * height * 4 bytes), GL-style: (x, y) is the lower-left
    // pixel of the area and rows run bottom-up. Pixels outside the target read as zero.
    // Meant for custom commands; false when nothing can be read.
    bool readPixels(int x, int y, int width, int height, std::uint8_t* out);
    // The last frame drawn (rows from the top).
    Image captureFrame();
    // What the window shows, read back from it (rows from the top); empty where the renderer
    // cannot read its window.
    Image captureWindow();

    const DrawCounts& getDrawCounts() const { return counts; }

    int getFramePixelsWide() const { return frameWidth; }
    int getFramePixelsHigh() const { return frameHeight; }

  private:
    struct QuadCommand {
        std::shared_ptr<const Texture> texture;
        Quad quad;
        BlendFunc blend;
    };
    struct PushTarget {
        RenderTarget* target;
        std::optional<Color4F> clearColor;
    };
    struct PopTarget {};
    using Command = std::variant<QuadCommand, CustomCommand, PushTarget, PopTarget>;

    struct Bound {
        SDL_Texture* texture;
        int width;
        int height;
    };

    void runQueued(const std::vector<Command>& commands, std::size_t from, std::size_t to);
    // Draws the queued frame over the shown one where they differ (see drawQueuedFrame); false,
    // having drawn nothing, when that is not less than drawing it over the backdrop whole.
    bool drawDamaged();
    // The two ways a frame in part draws its quads again over the backdrop, in damagePieces.
    void drawPieceByPiece(const std::vector<Command>& commands);
    void drawQuadByQuad(const std::vector<Command>& commands);
    // A piece of the frame as a clip rectangle (from the bottom left).
    Rect clipOf(const PixelRect& piece) const;
    // Presents the frame target, or only the damaged part of it where the window allows.
    void present(std::optional<std::span<const PixelRect>> only);
    // The frame target, after the first frame; without it frames go on straight into the window.
    void makeFrameTarget();
    void startFrame(bool clearFirst);
    // The backdrop: whether there is one, keeping the frame as it is now as it (false when it
    // cannot be kept), and copying it back into the frame's pieces or all of it.
    bool hasBackdrop() const;
    bool keepBackdrop();
    void restoreBackdrop(std::optional<std::span<const PixelRect>> pieces);
    // Copies one whole target of the frame's size onto another, pixel for pixel.
    void copyWhole(SDL_Texture* from, SDL_Texture* to);
    // The quad's corners in pixels of the bound target as SDL is given them (cut to the target,
    // moved to whole pixels and texel edges where SDL would round them); false when nothing of it
    // shows.
    bool placeQuad(const QuadCommand& command, SDL_Vertex (&vertices)[4]) const;
    // Where an untextured quad is a translucent flat layer drawn as tile copies: an upright
    // rectangle of one colour, plain alpha blending, on the frame.
    std::optional<SDL_Rect> flatLayerArea(const QuadCommand& command, const SDL_Vertex (&vertices)[4]) const;
    // Whether the quad drawn under any clip draws, inside it, the pixels it draws unclipped: a
    // turned picture drawn by the renderer's own loop, a picture copied at its own size, a flat
    // layer, or a quad that shows nothing. A frame drawn in part draws these only inside its
    // damage.
    bool clipsExactly(const QuadCommand& command) const;
    void execute(const QuadCommand& command);
    // Draws a turned picture quad of one colour with the renderer's own pixel loop; false, having
    // drawn nothing, when the quad is not one it draws (see drawsPicturesItself).
    bool drawTurned(const Texture& texture, const SDL_Vertex (&vertices)[4], PixelBlend blend);
    // Draws an upright stretched picture quad of one colour with the renderer's own copy loop, which
    // takes each pixel's texel as SDL's scaled copy does (a large quad cell by cell, as SDL's
    // grid); false, having drawn nothing, when the quad is not one it draws.
    bool drawScaled(const Texture& texture, const SDL_Vertex (&vertices)[4], PixelBlend blend);
    // The same from the picture's pixels, into the bound target whose whole area is `whole`.
    bool drawScaledFrom(const HeldPixels& picture, const Texture& texture, const SDL_Vertex (&vertices)[4],
                        PixelBlend blend, const SDL_Rect& whole);
    // Reads the bound target's pixels in area, lets drawing change them and writes them back (on
    // the window surface, lets it change them where they are).
    template <class Drawing>
    bool drawOverPixels(const SDL_Rect& area, const Drawing& drawing);
    void clearBound(const Color4F& color);
    template <class Drawing>
    void writeMasked(const SDL_Rect& area, const Drawing& drawing);
    Bound bound() const;
    void bindTarget(const Bound& target);
    void applyClip();
    // The clip rectangle in SDL pixels of the bound target.
    std::optional<SDL_Rect> clipInBound() const;
    // The bound target's pixels that drawing may change (inside the clip).
    SDL_Rect writableArea() const;

    std::shared_ptr<RendererHandle> sharedHandle;
    // Null until the first frame is shown (and if it cannot be made), and never made for a frame
    // in the window surface: the frame is the window's.
    SDL_Texture* frameTexture = nullptr;
    enum class PendingTarget { None, AfterTheFirstFrame, Due };
    PendingTarget pendingTarget = PendingTarget::None;
    // The last frame was drawn into the window: the target holds none of it.
    bool frameInWindowOnly = false;
    int frameWidth = 0;
    int frameHeight = 0;
    SDL_Texture* scratch = nullptr;
    int scratchWidth = 0;
    int scratchHeight = 0;
    // Only on SDL's software renderer, where blending a copy beats blending a fill.
    std::unique_ptr<FlatTiles> flatTiles;
    bool software = false;

    std::vector<Command> queue;
    std::vector<Command> runningQueue;  // the pass being run; both keep their capacity
    // The frame in the window and the one queued (recorded when asked whether it changes the
    // frame), with the clip and the mask it was drawn under.
    FrameRecord shown;
    FrameRecord queued;
    bool queuedIsRecorded = false;
    std::optional<Rect> shownClip;
    ColorMask shownMask;
    bool drawingFrame = false;  // from beginFrame to presentFrame
    // How many of the queued quads draw as the shown frame's first ones (under the same clip and
    // mask, the queue all quads); and the frame target as the first keptQuads quads of the shown
    // frame left it (none while keptQuads is 0).
    std::size_t unchangedLead = 0;
    SDL_Texture* backdrop = nullptr;
    std::size_t keptQuads = 0;
    // What a frame drawn in part draws again, and which of its quads it draws; both keep their room.
    DamageRegion damage;
    std::vector<std::optional<PixelRect>> queuedBounds;
    std::vector<bool> redrawn;
    std::vector<std::size_t> redrawnInOrder;      // the indices of the quads drawn again
    std::vector<bool> exact;                      // which quads clip exactly (see clipsExactly)
    std::vector<bool> queuedPaired, shownPaired;  // quads drawn alike in both frames
    std::vector<PixelRect> damagePieces;
    std::vector<SDL_Rect> presentedRects;
    // The window whose surface the software renderer draws on, which can be updated in part;
    // null on other renderers (a GL back buffer is presented whole).
    SDL_Window* surfaceWindow = nullptr;
    // The frame drawn into that window's surface itself, where it can be (the frame target and
    // the backdrop texture are then not made).
    std::unique_ptr<WindowFrame> windowFrame;
    bool running = false;
    std::vector<Bound> targetStack;
    std::optional<Rect> clip;
    ColorMask colorMask;
    float pixelsPerPoint = 1.0f;
    DrawCounts counts;
    bool reportedLeftOut = false;
    // Kept buffers of masked drawing and pixel reads: they only grow.
    std::vector<std::uint32_t> maskedBefore;
    std::vector<std::uint32_t> maskedAfter;
    std::vector<std::uint32_t> readRows;
    // The pixels the renderer's own loops draw over, a tile of them at a time (see drawOverPixels).
    static constexpr int kOwnLoopTileSide = 128;
    std::vector<std::uint32_t> ownLoopTile;
};

}  // namespace engine
