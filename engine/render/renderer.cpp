#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/texture.h"
#include "engine/render/flat_tiles.h"
#include "engine/render/quad_cut.h"
#include "engine/render/render_target.h"
#include "engine/render/stored_quad.h"
#include "engine/trace/log.h"

namespace engine {

namespace {

SDL_BlendFactor toSdl(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One:
            return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}

// SDL's built-in modes, which every SDL renderer (the software one included) supports, for the
// pairs that mean them; nothing for other pairs.
std::optional<SDL_BlendMode> builtInMode(const BlendFunc& blend) {
    using F = BlendFactor;
    if (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) return SDL_BLENDMODE_BLEND;
    if (blend == BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
    if (blend == BlendFunc::ADDITIVE || blend == BlendFunc{F::One, F::One}) return SDL_BLENDMODE_ADD;
    if (blend == BlendFunc{F::DstColor, F::Zero} || blend == BlendFunc{F::Zero, F::SrcColor})
        return SDL_BLENDMODE_MOD;
    if (blend == BlendFunc{F::DstColor, F::OneMinusSrcAlpha}) return SDL_BLENDMODE_MUL;
    return std::nullopt;
}

SDL_BlendMode customMode(const BlendFunc& blend) {
    return SDL_ComposeCustomBlendMode(toSdl(blend.src), toSdl(blend.dst), SDL_BLENDOPERATION_ADD,
                                      toSdl(blend.src), toSdl(blend.dst), SDL_BLENDOPERATION_ADD);
}

// SDL 2.26's software renderer reads past its buffers on textured triangles that span about
// 900 x 700 pixels or more, and crashes. A quad larger than this on either axis is drawn as a grid
// of smaller quads: the mapping from picture to screen is affine, so the grid shows the same
// picture.
constexpr float kLargestQuadSpan = 512.0f;

// A quad cut to its target takes (side + 2 x 512) / 512 cells each way: 34 x 34 on the largest
// window (16384 pixels a side). One that takes more can only be a sliver sheared far out of the
// target, and is left out.
constexpr double kMostCellsPerQuad = 4096;

// SDL's software copy takes the texels of a quad as texture coordinate x size, truncated. A
// coordinate meant for a texel edge may come out of float rounding a hair below it and lose a
// whole texel; it is moved up to the first float that reaches the edge.
void landOnTexelEdges(SDL_Vertex& vertex, int texelsWide, int texelsHigh) {
    const auto land = [](float& coordinate, int texels) {
        if (texels <= 0) return;
        const double edge = std::round(double{coordinate} * texels);
        if (std::abs(double{coordinate} * texels - edge) > 1e-3) return;
        float landed = static_cast<float>(edge / texels);
        while (static_cast<int>(landed * static_cast<float>(texels)) < static_cast<int>(edge))
            landed = std::nextafter(landed, 2.0f);
        coordinate = landed;
    };
    land(vertex.tex_coord.x, texelsWide);
    land(vertex.tex_coord.y, texelsHigh);
}

// Where cut k of a grid of `cells` crosses an edge of a quad, as a fraction of the edge: spread
// evenly, each moved to the nearest texel edge of the picture (from firstTexel to lastTexel along
// the edge), so that no texel is split between two cells. A picture drawn so large that a cell
// holds less than four of its texels keeps the even cuts: moved to its few texel edges, cells
// would merge into ones larger than the software renderer draws safely.
double wholeTexelCut(double firstTexel, double lastTexel, int cells, int k) {
    const double cut = static_cast<double>(k) / cells;
    const bool onTexelEdges = std::abs(lastTexel - firstTexel) >= 4.0 * cells;
    if (k == 0 || k == cells || !onTexelEdges) return cut;
    const double texel = std::round(firstTexel + (lastTexel - firstTexel) * cut);
    return std::clamp((texel - firstTexel) / (lastTexel - firstTexel), 0.0, 1.0);
}

// The texel coordinates at two corners along the axis of the picture that their edge runs on.
std::pair<double, double> texelsAlong(const SDL_Vertex& from, const SDL_Vertex& to, int texelsWide,
                                      int texelsHigh) {
    const double u0 = double{from.tex_coord.x} * texelsWide, u1 = double{to.tex_coord.x} * texelsWide;
    const double v0 = double{from.tex_coord.y} * texelsHigh, v1 = double{to.tex_coord.y} * texelsHigh;
    if (std::abs(u1 - u0) >= std::abs(v1 - v0)) return {u0, u1};
    return {v0, v1};
}

// The two triangles of a quad, split along the diagonal from its corner nearest the top left of
// the target. SDL's software renderer draws an axis-aligned quad as a picture copy, and copies one
// split along the other diagonal a pixel to the right of where it belongs.
std::array<int, 6> splitAtTopLeft(const SDL_Vertex (&corners)[4]) {
    int first = 0;
    for (int i = 1; i < 4; ++i) {
        const SDL_FPoint& p = corners[i].position;
        const SDL_FPoint& best = corners[first].position;
        if (p.x + p.y < best.x + best.y) first = i;
    }
    const auto corner = [first](int k) { return (first + k) % 4; };
    return {corner(0), corner(1), corner(2), corner(0), corner(2), corner(3)};
}

// Draws the quad as columns x rows smaller quads; singleTriangles sends each triangle alone.
void drawQuadGrid(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex (&corners)[4], int columns,
                  int rows, bool singleTriangles) {
    int texelsWide = 0, texelsHigh = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texelsWide, &texelsHigh);
    const auto [firstS, lastS] = texelsAlong(corners[0], corners[1], texelsWide, texelsHigh);
    const auto [firstT, lastT] = texelsAlong(corners[0], corners[3], texelsWide, texelsHigh);
    const auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const SDL_FPoint &a = corners[0].position, &b = corners[1].position, &d = corners[3].position;
    const bool axisAligned = (same(a.y, b.y) && same(a.x, d.x)) || (same(a.x, b.x) && same(a.y, d.y));
    for (int row = 0; row < rows; ++row) {
        const double t0 = wholeTexelCut(firstT, lastT, rows, row);
        const double t1 = wholeTexelCut(firstT, lastT, rows, row + 1);
        for (int column = 0; column < columns; ++column) {
            const double s0 = wholeTexelCut(firstS, lastS, columns, column);
            const double s1 = wholeTexelCut(firstS, lastS, columns, column + 1);
            SDL_Vertex cell[4] = {pointOfQuad(corners, s0, t0), pointOfQuad(corners, s1, t0),
                                  pointOfQuad(corners, s1, t1), pointOfQuad(corners, s0, t1)};
            for (SDL_Vertex& vertex : cell) landOnTexelEdges(vertex, texelsWide, texelsHigh);
            // An axis-aligned cell is drawn as a picture copy, whose target rectangle lies on whole
            // pixels: neighbouring cells whose shared edge fell inside a pixel would leave a
            // column or row of it uncovered. Both cells put that edge on the same whole pixel.
            if (axisAligned) {
                for (SDL_Vertex& vertex : cell) {
                    vertex.position.x = std::round(vertex.position.x);
                    vertex.position.y = std::round(vertex.position.y);
                }
            }
            const std::array<int, 6> indices = splitAtTopLeft(cell);
            if (singleTriangles) {
                SDL_RenderGeometry(renderer, texture, cell, 4, indices.data(), 3);
                SDL_RenderGeometry(renderer, texture, cell, 4, indices.data() + 3, 3);
            } else {
                SDL_RenderGeometry(renderer, texture, cell, 4, indices.data(), 6);
            }
        }
    }
}

// An opaque picture, or a flat colour (no texture), drawn at full opacity with alpha blending
// covers what lies under it, so it is copied without blending: the same pixels, many times
// faster on SDL's software renderer.
bool coversWhatIsUnder(const std::shared_ptr<const Texture>& texture, const Quad& quad,
                       const BlendFunc& blend) {
    if (texture && !texture->isOpaque()) return false;
    if (blend != BlendFunc::ALPHA_NON_PREMULTIPLIED && blend != BlendFunc::ALPHA_PREMULTIPLIED) return false;
    return std::all_of(quad.begin(), quad.end(),
                       [](const QuadVertex& corner) { return corner.color.a == 255; });
}

// An upright picture quad whose width or height misses a whole number of pixels by float rounding
// alone (119.99997 for a picture 120 pixels high) is given that whole number. SDL's software renderer
// truncates a copy's place and size to whole pixels, so it would stretch the picture by a pixel,
// through its scaling path, which also makes and frees a scratch surface for every such copy. The
// corner is put on the whole pixel SDL truncates it to, where the width is exact in floats too.
void keepWholePixelSize(SDL_Vertex (&vertices)[4]) {
    const auto [left, right] = std::minmax(
        {vertices[0].position.x, vertices[1].position.x, vertices[2].position.x, vertices[3].position.x});
    const auto [top, bottom] = std::minmax(
        {vertices[0].position.y, vertices[1].position.y, vertices[2].position.y, vertices[3].position.y});
    for (const SDL_Vertex& v : vertices) {
        const bool upright = (v.position.x == left || v.position.x == right) &&
                             (v.position.y == top || v.position.y == bottom);
        if (!upright) return;
    }
    constexpr float kRounding = 1e-3f;
    const float width = std::round(right - left);
    const float height = std::round(bottom - top);
    const bool snapWidth = width > 0 && std::abs(right - left - width) < kRounding;
    const bool snapHeight = height > 0 && std::abs(bottom - top - height) < kRounding;
    for (SDL_Vertex& v : vertices) {
        if (snapWidth) v.position.x = std::trunc(left) + (v.position.x == right ? width : 0.0f);
        if (snapHeight) v.position.y = std::trunc(top) + (v.position.y == bottom ? height : 0.0f);
    }
}

// SDL's software renderer copies a stretched picture that reaches past the target's edges
// through a scratch surface of the whole stretched size, made and freed for every such copy (a
// train platform sliding in: every frame). An upright stretched quad is cut to the target
// instead; the cut corners take the picture's coordinates and colour at their new places. A
// quad drawn at its picture's own size is left to SDL, which clips it exactly.
void cutStretchedToTarget(SDL_Vertex (&vertices)[4], int texelsWide, int texelsHigh, int width, int height) {
    const auto [left, right] = std::minmax(
        {vertices[0].position.x, vertices[1].position.x, vertices[2].position.x, vertices[3].position.x});
    const auto [top, bottom] = std::minmax(
        {vertices[0].position.y, vertices[1].position.y, vertices[2].position.y, vertices[3].position.y});
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (left >= 0 && top >= 0 && right <= w && bottom <= h) return;
    if (right <= 0 || bottom <= 0 || left >= w || top >= h) return;
    for (const SDL_Vertex& v : vertices) {
        const bool upright = (v.position.x == left || v.position.x == right) &&
                             (v.position.y == top || v.position.y == bottom);
        if (!upright) return;
    }
    const auto [uMin, uMax] = std::minmax(
        {vertices[0].tex_coord.x, vertices[1].tex_coord.x, vertices[2].tex_coord.x, vertices[3].tex_coord.x});
    const auto [vMin, vMax] = std::minmax(
        {vertices[0].tex_coord.y, vertices[1].tex_coord.y, vertices[2].tex_coord.y, vertices[3].tex_coord.y});
    // A quarter turn swaps which picture axis runs across the screen.
    const bool turned = vertices[0].position.x == vertices[1].position.x;
    const float across =
        (turned ? vMax - vMin : uMax - uMin) * static_cast<float>(turned ? texelsHigh : texelsWide);
    const float down =
        (turned ? uMax - uMin : vMax - vMin) * static_cast<float>(turned ? texelsWide : texelsHigh);
    constexpr float kSameSize = 1e-3f;
    if (std::abs(right - left - across) < kSameSize && std::abs(bottom - top - down) < kSameSize) return;

    const SDL_Vertex whole[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
    const double ex = double{whole[1].position.x} - whole[0].position.x;
    const double ey = double{whole[1].position.y} - whole[0].position.y;
    const double fx = double{whole[3].position.x} - whole[0].position.x;
    const double fy = double{whole[3].position.y} - whole[0].position.y;
    const double det = ex * fy - ey * fx;
    if (det == 0) return;
    for (SDL_Vertex& v : vertices) {
        const double x = std::clamp(double{v.position.x}, 0.0, double{w}) - whole[0].position.x;
        const double y = std::clamp(double{v.position.y}, 0.0, double{h}) - whole[0].position.y;
        v = pointOfQuad(whole, (x * fy - y * fx) / det, (ex * y - ey * x) / det);
    }
}

// The pixels of an axis-aligned quad of one colour, as the software renderer fills them (those
// whose centres lie inside); none when the quad is turned or its corners differ in colour.
std::optional<SDL_Rect> flatRectangle(const SDL_Vertex (&vertices)[4]) {
    const auto [left, right] = std::minmax(
        {vertices[0].position.x, vertices[1].position.x, vertices[2].position.x, vertices[3].position.x});
    const auto [top, bottom] = std::minmax(
        {vertices[0].position.y, vertices[1].position.y, vertices[2].position.y, vertices[3].position.y});
    int corners = 0;
    for (const SDL_Vertex& v : vertices) {
        const SDL_Color& c = v.color;
        const SDL_Color& first = vertices[0].color;
        if (c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a) return std::nullopt;
        const bool onX = v.position.x == left || v.position.x == right;
        const bool onY = v.position.y == top || v.position.y == bottom;
        if (!onX || !onY) return std::nullopt;
        corners |= (v.position.x == left ? 1 : 2) << (v.position.y == top ? 0 : 2);
    }
    if (corners != 0b1111) return std::nullopt;
    const int x0 = static_cast<int>(std::ceil(left - 0.5f));
    const int y0 = static_cast<int>(std::ceil(top - 0.5f));
    const int x1 = static_cast<int>(std::ceil(right - 0.5f));
    const int y1 = static_cast<int>(std::ceil(bottom - 0.5f));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

// Clips of at most this many pixels over a scaled picture copy are drawn pixel by pixel (below).
constexpr int kLargestPixelByPixelClip = 64;

// SDL's software renderer copies a scaled axis-aligned picture by nearest texels, stepping through
// its rectangle (truncated to whole pixels and texels) in 16.16 fixed point from half a step in.
// Where a clip cuts into the copy it works out a new source rectangle, rounded, and steps from
// there: edge pixels inside the clip may then show the next texel. A small clip (the hit test's
// one pixel) over such a copy is therefore drawn one pixel at a time, each from the texel that
// the whole copy shows there. False when the quad is not such a copy: turned, flipped, not
// scaled, or reaching out of the target (SDL clips that too).
bool copyClippedPixelByPixel(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex (&corners)[4],
                             const std::array<int, 6>& indices, const SDL_Rect& clip,
                             const SDL_Rect& target) {
    if (!texture || clip.w * clip.h > kLargestPixelByPixelClip) return false;
    // The corners the triangles share: the top left and the bottom right of an upright rectangle.
    const SDL_Vertex& topLeft = corners[indices[0]];
    const SDL_Vertex& bottomRight = corners[indices[2]];
    const SDL_Vertex& third = corners[indices[1]];
    const bool upright =
        (third.position.x == bottomRight.position.x && third.position.y == topLeft.position.y) ||
        (third.position.x == topLeft.position.x && third.position.y == bottomRight.position.y);
    if (!upright) return false;
    int texelsWide = 0, texelsHigh = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texelsWide, &texelsHigh);
    const auto texel = [](float coordinate, int texels) {
        return static_cast<int>(coordinate * static_cast<float>(texels));
    };
    const int firstTexelX = texel(topLeft.tex_coord.x, texelsWide);
    const int firstTexelY = texel(topLeft.tex_coord.y, texelsHigh);
    const int texelColumns = texel(bottomRight.tex_coord.x, texelsWide) - firstTexelX;
    const int texelRows = texel(bottomRight.tex_coord.y, texelsHigh) - firstTexelY;
    const SDL_Rect place{static_cast<int>(topLeft.position.x), static_cast<int>(topLeft.position.y),
                         static_cast<int>(bottomRight.position.x - topLeft.position.x),
                         static_cast<int>(bottomRight.position.y - topLeft.position.y)};
    if (texelColumns <= 0 || texelRows <= 0 || place.w <= 0 || place.h <= 0) return false;
    if (texelColumns == place.w && texelRows == place.h) return false;
    if (place.x < 0 || place.y < 0 || place.x + place.w > target.w || place.y + place.h > target.h)
        return false;

    const std::uint32_t stepX =
        (static_cast<std::uint32_t>(texelColumns) << 16) / static_cast<std::uint32_t>(place.w);
    const std::uint32_t stepY =
        (static_cast<std::uint32_t>(texelRows) << 16) / static_cast<std::uint32_t>(place.h);
    const SDL_Rect area = intersect(clip, place);
    SDL_SetTextureColorMod(texture, topLeft.color.r, topLeft.color.g, topLeft.color.b);
    SDL_SetTextureAlphaMod(texture, topLeft.color.a);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto row = static_cast<std::uint32_t>(y - place.y);
        const int texelY = firstTexelY + static_cast<int>((row * stepY + stepY / 2) >> 16);
        for (int x = area.x; x < area.x + area.w; ++x) {
            const auto column = static_cast<std::uint32_t>(x - place.x);
            const int texelX = firstTexelX + static_cast<int>((column * stepX + stepX / 2) >> 16);
            // The texel goes to two by two pixels clipped to the one: still a scaled copy, which
            // SDL blends with the whole copy's arithmetic (an unscaled one rounds faint edges
            // differently), and the clip's corner is where the texel starts.
            const SDL_Rect source{texelX, texelY, 1, 1};
            const SDL_Rect pixel{x, y, 1, 1};
            const SDL_Rect block{x, y, 2, 2};
            SDL_RenderSetClipRect(renderer, &pixel);
            SDL_RenderCopy(renderer, texture, &source, &block);
        }
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderSetClipRect(renderer, &clip);
    return true;
}

}  // namespace

const std::uint32_t Renderer::kTargetFormat = SDL_PIXELFORMAT_ARGB8888;

Renderer::Renderer() = default;

Renderer::~Renderer() {
    attach(nullptr, 0, 0);
}

void Renderer::attach(SDL_Renderer* renderer, int pixelsWide, int pixelsHigh) {
    if (handle_) {
        if (frameTexture_) SDL_DestroyTexture(frameTexture_);
        if (scratch_) SDL_DestroyTexture(scratch_);
    }
    flatTiles_.reset();
    frameTexture_ = nullptr;
    scratch_ = nullptr;
    scratchWidth_ = scratchHeight_ = 0;
    handle_.reset();
    queue_.clear();
    targetStack_.clear();
    frameWidth_ = frameHeight_ = 0;
    reportedLeftOut_ = false;
    forgetShownFrame();
    if (!renderer) return;

    handle_ = std::make_shared<RendererHandle>(renderer);
    frameTexture_ =
        SDL_CreateTexture(renderer, kTargetFormat, SDL_TEXTUREACCESS_TARGET, pixelsWide, pixelsHigh);
    if (!frameTexture_) {
        log("renderer: cannot make the frame target: %s", SDL_GetError());
        handle_.reset();
        return;
    }
    frameWidth_ = pixelsWide;
    frameHeight_ = pixelsHigh;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        flatTiles_ = std::make_unique<FlatTiles>(renderer);
    beginFrame();
}

bool Renderer::resizeFrame(int pixelsWide, int pixelsHigh) {
    if (!handle_) return false;
    if (pixelsWide == frameWidth_ && pixelsHigh == frameHeight_) return true;
    SDL_Texture* resized = SDL_CreateTexture(handle_->get(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, pixelsWide, pixelsHigh);
    if (!resized) {
        log("renderer: cannot make a frame target of %d x %d: %s", pixelsWide, pixelsHigh, SDL_GetError());
        return false;
    }
    queue_.clear();
    targetStack_.clear();
    SDL_DestroyTexture(frameTexture_);
    frameTexture_ = resized;
    frameWidth_ = pixelsWide;
    frameHeight_ = pixelsHigh;
    forgetShownFrame();
    beginFrame();
    return true;
}

SDL_Renderer* Renderer::getSdlRenderer() const {
    return handle_ ? handle_->get() : nullptr;
}

void Renderer::addQuad(std::shared_ptr<const Texture> texture, const Quad& quad, const BlendFunc& blend) {
    if (!handle_) return;
    if (texture && texture->isTrimmed()) {
        const std::optional<Quad> part = quadOnStoredPixels(quad, *texture);
        if (part) queue_.emplace_back(QuadCommand{std::move(texture), *part, blend});
        return;
    }
    queue_.emplace_back(QuadCommand{std::move(texture), quad, blend});
}

void Renderer::addCommand(const CustomCommand& command) {
    if (command.func) queue_.emplace_back(command);
}

void Renderer::pushTarget(RenderTarget* target, std::optional<Color4F> clearColor) {
    if (target) queue_.emplace_back(PushTarget{target, clearColor});
}

void Renderer::popTarget() {
    queue_.emplace_back(PopTarget{});
}

Renderer::Bound Renderer::bound() const {
    if (!targetStack_.empty()) return targetStack_.back();
    return {frameTexture_, frameWidth_, frameHeight_};
}

void Renderer::bindTarget(const Bound& target) {
    SDL_SetRenderTarget(handle_->get(), target.texture);
    applyClip();
}

bool Renderer::queueChangesShownFrame() {
    queued_.clear();
    for (const Command& command : queue_) {
        if (const auto* quad = std::get_if<QuadCommand>(&command))
            queued_.addQuad(quad->texture ? quad->texture->getSerial() : 0, quad->quad, quad->blend);
        else
            queued_.addUnknown();
    }
    queuedIsRecorded_ = true;
    return !queued_.drawsTheSameAs(shown_) || shownClip_ != clip_ || shownMask_ != colorMask_;
}

void Renderer::discardQueue() {
    queue_.clear();
    queuedIsRecorded_ = false;
}

void Renderer::forgetShownFrame() {
    shown_.clear();
    shown_.addUnknown();
}

void Renderer::render() {
    if (running_) {
        log("renderer: render() was called by a command it runs; the nested pass is skipped");
        return;
    }
    // A pass outside a frame (a hit test) draws into render targets; one that draws quads into the
    // frame target itself leaves in it what no frame record says.
    if (!drawingFrame_) {
        int depth = 0;
        for (const Command& command : queue_) {
            if (std::holds_alternative<PushTarget>(command)) ++depth;
            if (std::holds_alternative<PopTarget>(command)) depth = std::max(0, depth - 1);
            if (depth == 0 && std::holds_alternative<QuadCommand>(command)) {
                forgetShownFrame();
                break;
            }
        }
    }
    // Swapped out first: commands queued while these run wait for the next pass. The two queues
    // keep their room from pass to pass, so a steady frame queues without allocating.
    std::vector<Command>& commands = runningQueue_;
    commands.swap(queue_);
    running_ = true;
    runQueued(commands);
    commands.clear();
    running_ = false;
}

void Renderer::runQueued(const std::vector<Command>& commands) {
    if (!handle_) {
        for (const Command& command : commands)
            if (const auto* custom = std::get_if<CustomCommand>(&command)) custom->func();
        return;
    }
    bindTarget(bound());
    for (const Command& command : commands) {
        if (const auto* quad = std::get_if<QuadCommand>(&command)) {
            execute(*quad);
        } else if (const auto* custom = std::get_if<CustomCommand>(&command)) {
            custom->func();
        } else if (const auto* push = std::get_if<PushTarget>(&command)) {
            targetStack_.push_back({push->target->getSdlTexture(), push->target->getPixelsWide(),
                                    push->target->getPixelsHigh()});
            bindTarget(bound());
            if (push->clearColor) clearBound(*push->clearColor);
        } else if (std::holds_alternative<PopTarget>(command)) {
            if (!targetStack_.empty()) targetStack_.pop_back();
            bindTarget(bound());
        }
    }
    if (!targetStack_.empty()) {
        log("renderer: a render target was begun and not ended");
        targetStack_.clear();
        bindTarget(bound());
    }
}

void Renderer::beginFrame() {
    counts_ = {};
    // Until it is presented, the window shows what no record says.
    forgetShownFrame();
    if (!handle_) return;
    drawingFrame_ = true;
    SDL_Renderer* renderer = handle_->get();
    targetStack_.clear();
    SDL_SetRenderTarget(renderer, frameTexture_);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    applyClip();
}

void Renderer::presentFrame() {
    drawingFrame_ = false;
    if (queuedIsRecorded_) {
        shown_.swap(queued_);
        shownClip_ = clip_;
        shownMask_ = colorMask_;
    } else {
        forgetShownFrame();
    }
    queuedIsRecorded_ = false;
    if (!handle_) return;
    SDL_Renderer* renderer = handle_->get();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, frameTexture_, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    bindTarget(bound());
}

std::optional<SDL_Rect> Renderer::clipInBound() const {
    if (!clip_) return std::nullopt;
    const Bound target = bound();
    const int x0 = static_cast<int>(std::floor(clip_->getMinX()));
    const int x1 = static_cast<int>(std::ceil(clip_->getMaxX()));
    const int y0 = static_cast<int>(std::floor(clip_->getMinY()));
    const int y1 = static_cast<int>(std::ceil(clip_->getMaxY()));
    return SDL_Rect{x0, target.height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::applyClip() {
    if (!handle_) return;
    const std::optional<SDL_Rect> clip = clipInBound();
    SDL_RenderSetClipRect(handle_->get(), clip ? &*clip : nullptr);
}

void Renderer::setClipRect(const Rect& rectInPixels) {
    clip_ = rectInPixels;
    applyClip();
}

void Renderer::clearClipRect() {
    clip_.reset();
    applyClip();
}

SDL_Rect Renderer::writableArea() const {
    const Bound target = bound();
    const SDL_Rect whole{0, 0, target.width, target.height};
    const std::optional<SDL_Rect> clip = clipInBound();
    return clip ? intersect(whole, *clip) : whole;
}

void Renderer::execute(const QuadCommand& command) {
    SDL_Renderer* renderer = handle_->get();
    const Bound target = bound();
    SDL_Vertex vertices[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const QuadVertex& v = command.quad[i];
        // GL points to SDL pixels: y flips against the height of the bound target.
        const float x = v.position.x * pixelsPerPoint_;
        const float y = static_cast<float>(target.height) - v.position.y * pixelsPerPoint_;
        vertices[i] = {{x, y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.texCoord.x, v.texCoord.y}};
    }
    ++counts_.quads;
    // A quad far beyond the target is cut to what can show first, so that what follows works on
    // corners of a bounded size.
    if (cutToTarget(vertices, target.width, target.height, kLargestQuadSpan) == QuadOnTarget::Nothing) return;
    SDL_Texture* texture = command.texture ? command.texture->getSdlTexture() : nullptr;
    if (texture) {
        keepWholePixelSize(vertices);
        int texelsWide = 0, texelsHigh = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &texelsWide, &texelsHigh);
        cutStretchedToTarget(vertices, texelsWide, texelsHigh, target.width, target.height);
        for (SDL_Vertex& vertex : vertices) landOnTexelEdges(vertex, texelsWide, texelsHigh);
    }
    const auto [minX, maxX] = std::minmax(
        {vertices[0].position.x, vertices[1].position.x, vertices[2].position.x, vertices[3].position.x});
    const auto [minY, maxY] = std::minmax(
        {vertices[0].position.y, vertices[1].position.y, vertices[2].position.y, vertices[3].position.y});
    const double columnsNeeded = std::max(1.0, std::ceil((double{maxX} - minX) / kLargestQuadSpan));
    const double rowsNeeded = std::max(1.0, std::ceil((double{maxY} - minY) / kLargestQuadSpan));
    if (columnsNeeded * rowsNeeded > kMostCellsPerQuad) {
        ++counts_.leftOut;
        if (!reportedLeftOut_) {
            log("renderer: a quad %.0f x %.0f pixels across would take more than %.0f cells; such quads are "
                "left out",
                double{maxX} - minX, double{maxY} - minY, kMostCellsPerQuad);
            reportedLeftOut_ = true;
        }
        return;
    }
    const int columns = static_cast<int>(columnsNeeded);
    const int rows = static_cast<int>(rowsNeeded);
    const std::array<int, 6> indices = splitAtTopLeft(vertices);

    const std::optional<SDL_BlendMode> builtIn =
        coversWhatIsUnder(command.texture, command.quad, command.blend) ? SDL_BLENDMODE_NONE
                                                                        : builtInMode(command.blend);
    const SDL_BlendMode mode = builtIn ? *builtIn : customMode(command.blend);
    const std::optional<SDL_Rect> clip = clipInBound();
    // A translucent flat layer over the frame (whose alpha stays opaque) goes as tile copies.
    if (!texture && mode == SDL_BLENDMODE_BLEND && !clip && colorMask_.all() && flatTiles_ &&
        target.texture == frameTexture_) {
        if (const std::optional<SDL_Rect> area = flatRectangle(vertices)) {
            if (flatTiles_->blend(*area, vertices[0].color)) return;
        }
    }
    const auto setMode = [&](SDL_BlendMode m) {
        return texture ? SDL_SetTextureBlendMode(texture, m) : SDL_SetRenderDrawBlendMode(renderer, m);
    };
    // Renderers that lack a custom mode draw with plain alpha blending.
    if (setMode(mode) != 0) setMode(SDL_BLENDMODE_BLEND);

    // SDL's software renderer draws two triangles that make an axis-aligned rectangle as one
    // picture copy, which cannot turn a picture by a quarter (its texture axes swapped); such a
    // quad goes as two single triangles, which it draws exactly.
    const bool quarterTurned = vertices[0].position.x == vertices[1].position.x;
    counts_.cells += static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows);
    const auto draw = [&] {
        if (clip && !quarterTurned &&
            copyClippedPixelByPixel(renderer, texture, vertices, indices, *clip,
                                    {0, 0, target.width, target.height}))
            return;
        if (columns > 1 || rows > 1) {
            drawQuadGrid(renderer, texture, vertices, columns, rows, quarterTurned);
            return;
        }
        if (!quarterTurned) {
            SDL_RenderGeometry(renderer, texture, vertices, 4, indices.data(), 6);
            return;
        }
        SDL_RenderGeometry(renderer, texture, vertices, 4, indices.data(), 3);
        SDL_RenderGeometry(renderer, texture, vertices, 4, indices.data() + 3, 3);
    };
    if (colorMask_.all()) {
        draw();
        return;
    }
    const int x0 = static_cast<int>(std::floor(minX));
    const int y0 = static_cast<int>(std::floor(minY));
    const SDL_Rect covered{x0, y0, static_cast<int>(std::ceil(maxX)) - x0 + 1,
                           static_cast<int>(std::ceil(maxY)) - y0 + 1};
    writeMasked(intersect(covered, writableArea()), draw);
}

void Renderer::clearBound(const Color4F& color) {
    SDL_Renderer* renderer = handle_->get();
    const Color4B c = color.toColor4B();
    const std::optional<SDL_Rect> clip = clipInBound();
    const SDL_Rect area = writableArea();
    const auto clear = [&] {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        if (!clip) {
            SDL_RenderClear(renderer);
            return;
        }
        // SDL clears ignore the clip rectangle; a clear inside it is a fill without blending.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &area);
    };
    if (colorMask_.all())
        clear();
    else
        writeMasked(area, clear);
}

// SDL has no channel mask, so masked drawing keeps the masked channels by hand: the area is read
// before and after the drawing, and the channels that may not change are put back. The buffers
// are kept and only grow, so the hit test's one-pixel pass allocates nothing after the first.
template <class Drawing>
void Renderer::writeMasked(const SDL_Rect& area, const Drawing& drawing) {
    if (area.w <= 0 || area.h <= 0) return;
    SDL_Renderer* renderer = handle_->get();
    // Read and written in the targets' own format: SDL converting to another one would allocate.
    const std::size_t pixels = static_cast<std::size_t>(area.w) * area.h;
    if (maskedBefore_.size() < pixels) {
        maskedBefore_.resize(pixels);
        maskedAfter_.resize(pixels);
    }
    std::uint32_t* before = maskedBefore_.data();
    std::uint32_t* after = maskedAfter_.data();
    if (SDL_RenderReadPixels(renderer, &area, kTargetFormat, before, area.w * 4) != 0) return;
    drawing();
    if (SDL_RenderReadPixels(renderer, &area, kTargetFormat, after, area.w * 4) != 0) return;
    const std::uint32_t keep = (colorMask_.alpha ? 0u : 0xFF000000u) | (colorMask_.red ? 0u : 0x00FF0000u) |
                               (colorMask_.green ? 0u : 0x0000FF00u) | (colorMask_.blue ? 0u : 0x000000FFu);
    for (std::size_t i = 0; i < pixels; ++i) after[i] = (after[i] & ~keep) | (before[i] & keep);

    if (!scratch_ || scratchWidth_ < area.w || scratchHeight_ < area.h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchWidth_ = std::max(scratchWidth_, area.w);
        scratchHeight_ = std::max(scratchHeight_, area.h);
        scratch_ = SDL_CreateTexture(renderer, kTargetFormat, SDL_TEXTUREACCESS_STREAMING, scratchWidth_,
                                     scratchHeight_);
        if (!scratch_) {
            log("renderer: cannot make the masking scratch texture: %s", SDL_GetError());
            scratchWidth_ = scratchHeight_ = 0;
            return;
        }
    }
    const SDL_Rect source{0, 0, area.w, area.h};
    SDL_UpdateTexture(scratch_, &source, after, area.w * 4);
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, scratch_, &source, &area);
}

bool Renderer::readPixels(int x, int y, int width, int height, std::uint8_t* out) {
    if (!handle_ || !out || width <= 0 || height <= 0) return false;
    const Bound target = bound();
    std::fill(out, out + static_cast<std::size_t>(width) * height * 4, std::uint8_t{0});
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width, target.width);
    const int y1 = std::min(y + height, target.height);
    if (x0 >= x1 || y0 >= y1) return true;
    const SDL_Rect area{x0, target.height - y1, x1 - x0, y1 - y0};
    // Read in the targets' own format (SDL converting would allocate), into a buffer that only grows.
    std::vector<std::uint32_t>& rows = readRows_;
    if (rows.size() < static_cast<std::size_t>(area.w) * area.h)
        rows.resize(static_cast<std::size_t>(area.w) * area.h);
    if (SDL_RenderReadPixels(handle_->get(), &area, kTargetFormat, rows.data(), area.w * 4) != 0) {
        log("renderer: cannot read pixels: %s", SDL_GetError());
        return false;
    }
    // SDL rows run top-down, GL rows bottom-up.
    for (int row = 0; row < area.h; ++row) {
        const std::uint32_t* from = rows.data() + static_cast<std::size_t>(row) * area.w;
        std::uint8_t* to = out + (static_cast<std::size_t>(y1 - 1 - row - y) * width + (x0 - x)) * 4;
        for (int column = 0; column < area.w; ++column, to += 4) {
            const std::uint32_t argb = from[column];
            to[0] = static_cast<std::uint8_t>(argb >> 16);
            to[1] = static_cast<std::uint8_t>(argb >> 8);
            to[2] = static_cast<std::uint8_t>(argb);
            to[3] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
    return true;
}

Image Renderer::captureFrame() {
    Image image;
    if (!handle_) return image;
    SDL_Renderer* renderer = handle_->get();
    image.width = frameWidth_;
    image.height = frameHeight_;
    image.rgba.resize(static_cast<std::size_t>(frameWidth_) * frameHeight_ * 4);
    SDL_SetRenderTarget(renderer, frameTexture_);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), frameWidth_ * 4) !=
        0) {
        log("renderer: cannot read the frame: %s", SDL_GetError());
        image = {};
    }
    bindTarget(bound());
    return image;
}

}  // namespace engine
