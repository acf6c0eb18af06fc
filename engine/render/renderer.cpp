#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/texture.h"
#include "engine/render/damage_region.h"
#include "engine/render/flat_tiles.h"
#include "engine/render/quad_cut.h"
#include "engine/render/quad_raster.h"
#include "engine/render/render_target.h"
#include "engine/render/sdl_quirks.h"
#include "engine/render/stored_quad.h"
#include "engine/render/window_frame.h"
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

// Whether a clear pixel of the picture changes nothing under it, as in plain alpha blending and
// adding (the alpha weighs the colour in both).
bool leavesClearPixelsAlone(const BlendFunc& blend) {
    return blend == BlendFunc::ALPHA_NON_PREMULTIPLIED || builtInMode(blend) == SDL_BLENDMODE_ADD;
}

// The outline of the quad's picture, where only the pixels inside it may change.
const ContentOutline* outlineOf(const Texture* texture, const BlendFunc& blend) {
    if (!texture || !leavesClearPixelsAlone(blend)) return nullptr;
    const std::optional<ContentOutline>& outline = texture->getContentOutline();
    return outline ? &*outline : nullptr;
}

// The mode SDL draws a quad with.
SDL_BlendMode modeOf(const std::shared_ptr<const Texture>& texture, const Quad& quad,
                     const BlendFunc& blend) {
    if (coversWhatIsUnder(texture, quad, blend)) return SDL_BLENDMODE_NONE;
    return builtInMode(blend).value_or(customMode(blend));
}

// Whether the renderer's own pixel loop draws a quad of this picture at these corners (on the
// software renderer, in a built-in mode, under no colour mask): a turned picture of one colour
// whose pixels it holds. An upright picture, flipped or not, stays SDL's copy, which is many times
// faster still.
bool ownLoopDraws(const Texture& texture, const SDL_Vertex (&vertices)[4]) {
    if (texture.getHeldPixels().empty()) return false;
    const bool upright = vertices[0].position.y == vertices[1].position.y &&
                         vertices[0].position.x == vertices[3].position.x &&
                         vertices[1].position.x == vertices[2].position.x &&
                         vertices[2].position.y == vertices[3].position.y;
    if (upright) return false;
    const SDL_Color colour = vertices[0].color;
    return std::all_of(std::begin(vertices), std::end(vertices), [&](const SDL_Vertex& v) {
        return v.color.r == colour.r && v.color.g == colour.g && v.color.b == colour.b &&
               v.color.a == colour.a;
    });
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

// The cells a quad is drawn as each way: one, or as many as keep each within SDL's safe span.
struct GridSize {
    double columns, rows;
};

GridSize gridSizeOf(const SDL_Vertex (&vertices)[4]) {
    const auto [minX, maxX, minY, maxY] = cornerBounds(vertices);
    return {std::max(1.0, std::ceil((double{maxX} - minX) / sdl_quirks::kLargestQuadSpan)),
            std::max(1.0, std::ceil((double{maxY} - minY) / sdl_quirks::kLargestQuadSpan))};
}

// How SDL's software renderer copies one cell of a quad (the quad itself when it is one cell).
std::optional<sdl_quirks::CellCopy> cellCopyAt(const SDL_Vertex (&vertices)[4],
                                               const sdl_quirks::QuadGrid& grid, const GridSize& size,
                                               int column, int row, int texelsWide, int texelsHigh,
                                               const SDL_Rect& target, SDL_Vertex (&cell)[4]) {
    if (size.columns == 1 && size.rows == 1)
        std::copy(std::begin(vertices), std::end(vertices), std::begin(cell));
    else
        grid.cell(column, row, cell);
    return sdl_quirks::cellCopyOf(cell, texelsWide, texelsHigh, target);
}

// How SDL's software renderer draws an upright quad of one colour of this picture into a target
// of this size, as a whole or in the cells of its grid: as copies all at the picture's own size
// (which SDL clips exactly), some stretched (which the renderer's own loop copies when it can
// read the picture's pixels, in a built-in mode, under no colour mask), or otherwise (turned,
// flipped, reaching out of the target, pixels out of reach), which stays SDL's altogether.
enum class CellCopies { None, AtOwnSize, Stretched };

CellCopies cellCopiesOf(const Texture& texture, const SDL_Vertex (&vertices)[4], const SDL_Rect& target) {
    if (vertices[0].position.x == vertices[1].position.x) return CellCopies::None;
    const GridSize size = gridSizeOf(vertices);
    if (size.columns * size.rows > sdl_quirks::kMostCellsPerQuad) return CellCopies::None;
    const PixelRect& stored = texture.getStoredRect();
    const auto columns = static_cast<int>(size.columns), rows = static_cast<int>(size.rows);
    const sdl_quirks::QuadGrid grid(vertices, columns, rows, stored.width, stored.height);
    bool scaled = false;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            SDL_Vertex cell[4];
            const std::optional<sdl_quirks::CellCopy> copy =
                cellCopyAt(vertices, grid, size, column, row, stored.width, stored.height, target, cell);
            if (!copy) return CellCopies::None;
            scaled = scaled || copy->scaled;
        }
    }
    if (!scaled) return CellCopies::AtOwnSize;
    const bool readable = !texture.getHeldPixels().empty() || texture.readsInPlace();
    return readable ? CellCopies::Stretched : CellCopies::None;
}

}  // namespace

const std::uint32_t Renderer::kTargetFormat = SDL_PIXELFORMAT_ARGB8888;

Renderer::Renderer() = default;

Renderer::~Renderer() {
    attach(nullptr, 0, 0);
}

void Renderer::attach(SDL_Renderer* renderer, int pixelsWide, int pixelsHigh, FirstFrame first) {
    if (sharedHandle) {
        if (frameTexture) SDL_DestroyTexture(frameTexture);
        if (scratch) SDL_DestroyTexture(scratch);
        if (backdrop) SDL_DestroyTexture(backdrop);
    }
    backdrop = nullptr;
    keptQuads = 0;
    surfaceWindow = nullptr;
    windowFrame.reset();
    flatTiles.reset();
    software = false;
    frameTexture = nullptr;
    pendingTarget = PendingTarget::None;
    frameInWindowOnly = false;
    scratch = nullptr;
    scratchWidth = scratchHeight = 0;
    sharedHandle.reset();
    queue.clear();
    targetStack.clear();
    frameWidth = frameHeight = 0;
    reportedLeftOut = false;
    forgetShownFrame();
    if (!renderer) return;

    sharedHandle = std::make_shared<RendererHandle>(renderer);
    frameWidth = pixelsWide;
    frameHeight = pixelsHigh;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        flatTiles = std::make_unique<FlatTiles>(renderer);
        software = true;
        surfaceWindow = SDL_RenderGetWindow(renderer);
        windowFrame = WindowFrame::of(renderer, surfaceWindow);
    }
    // A frame in the window surface needs no target: the first frame there is like any other.
    if (!windowFrame) {
        if (first == FirstFrame::ThroughTheTarget)
            makeFrameTarget();
        else
            pendingTarget = PendingTarget::AfterTheFirstFrame;
    }
    beginFrame();
}

bool Renderer::resizeFrame(int pixelsWide, int pixelsHigh) {
    if (!sharedHandle) return false;
    if (pixelsWide == frameWidth && pixelsHigh == frameHeight) return true;
    // A frame in the window surface needs none: SDL makes the surface again at the new size.
    SDL_Texture* resized = nullptr;
    if (!windowFrame) {
        resized = SDL_CreateTexture(sharedHandle->get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    pixelsWide, pixelsHigh);
        if (!resized) {
            log("renderer: cannot make a frame target of %d x %d: %s", pixelsWide, pixelsHigh,
                SDL_GetError());
            return false;
        }
    }
    queue.clear();
    targetStack.clear();
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    if (backdrop) SDL_DestroyTexture(backdrop);
    backdrop = nullptr;
    if (windowFrame) windowFrame->dropBackdrop();
    keptQuads = 0;
    frameTexture = resized;
    pendingTarget = PendingTarget::None;
    frameWidth = pixelsWide;
    frameHeight = pixelsHigh;
    forgetShownFrame();
    beginFrame();
    return true;
}

SDL_Renderer* Renderer::getSdlRenderer() const {
    return sharedHandle ? sharedHandle->get() : nullptr;
}

void Renderer::addQuad(std::shared_ptr<const Texture> texture, const Quad& quad, const BlendFunc& blend) {
    if (!sharedHandle) return;
    if (texture && texture->isTrimmed()) {
        const std::optional<Quad> part = quadOnStoredPixels(quad, *texture);
        if (part) queue.emplace_back(QuadCommand{std::move(texture), *part, blend});
        return;
    }
    queue.emplace_back(QuadCommand{std::move(texture), quad, blend});
}

void Renderer::addCommand(const CustomCommand& command) {
    if (command.func) queue.emplace_back(command);
}

void Renderer::pushTarget(RenderTarget* target, std::optional<Color4F> clearColor) {
    if (target) queue.emplace_back(PushTarget{target, clearColor});
}

void Renderer::popTarget() {
    queue.emplace_back(PopTarget{});
}

Renderer::Bound Renderer::bound() const {
    if (!targetStack.empty()) return targetStack.back();
    return {frameTexture, frameWidth, frameHeight};
}

void Renderer::bindTarget(const Bound& target) {
    SDL_SetRenderTarget(sharedHandle->get(), target.texture);
    applyClip();
}

bool Renderer::queueChangesShownFrame() {
    queued.clear();
    for (const Command& command : queue) {
        if (const auto* quad = std::get_if<QuadCommand>(&command))
            queued.addQuad(quad->texture ? quad->texture->getSerial() : 0, quad->quad, quad->blend,
                           quadPixelBounds(quad->quad, pixelsPerPoint, frameWidth, frameHeight,
                                           outlineOf(quad->texture.get(), quad->blend)));
        else
            queued.addUnknown();
    }
    queuedIsRecorded = true;
    const bool sameState = shownClip == clip && shownMask == colorMask;
    unchangedLead = sameState && !clip && colorMask.all() ? queued.sameLeadingQuads(shown) : 0;
    return !queued.drawsTheSameAs(shown) || !sameState;
}

void Renderer::drawQueuedFrame() {
    // One quad is worth keeping: a frame drawn in part copies back only the pixels it draws again.
    constexpr std::size_t kFewestKept = 1;
    const bool fromBackdrop =
        queuedIsRecorded && hasBackdrop() && keptQuads > 0 && keptQuads <= unchangedLead;
    if (fromBackdrop && drawDamaged()) return;
    startFrame(!fromBackdrop);
    if (!sharedHandle) {
        render();
        presentFrame();
        return;
    }
    std::vector<Command>& commands = runningQueue;
    commands.swap(queue);
    running = true;
    std::size_t from = 0;
    if (fromBackdrop) {
        restoreBackdrop(std::nullopt);
        from = keptQuads;
    } else {
        keptQuads = 0;
    }
    if (queuedIsRecorded && unchangedLead >= kFewestKept && unchangedLead > from) {
        runQueued(commands, from, unchangedLead);
        if (keepBackdrop()) keptQuads = unchangedLead;
        from = unchangedLead;
    }
    runQueued(commands, from, commands.size());
    commands.clear();
    running = false;
    presentFrame();
}

bool Renderer::drawDamaged() {
    if (!shown.isKnown() || !queued.isKnown()) return false;
    // The quads that differ from the shown frame's, where they were and where they are. A quad
    // before the first or after the last one that differs draws as it did, over what it drew over.
    // Past seven eighths of the window, or past this many rectangles, drawing all but the backdrop
    // costs no more: the backdrop is copied back as fast whole or in pieces, and a frame in part
    // draws again only what reaches in.
    constexpr std::size_t kMostRects = 256;
    const auto tooMuch = [&] {
        return damage.area() * 8 > 7 * static_cast<long long>(frameWidth) * frameHeight ||
               damage.getRects().size() > kMostRects;
    };
    const std::size_t lead = unchangedLead;
    const std::size_t trail = queued.sameTrailingQuads(shown, lead);
    const std::size_t count = queued.quadCount();
    const std::size_t shownEnd = shown.quadCount() - trail, queuedEnd = count - trail;
    // Between them, a quad drawn alike in both frames, in the same order among such quads, draws
    // over what it drew over wherever no other quad changed: it joins the damage only where it is
    // drawn again below.
    queued.pairInOrder(shown, lead, queuedEnd, shownEnd, queuedPaired, shownPaired);
    damage.clear();
    for (std::size_t i = lead; i < shownEnd; ++i)
        if (!shownPaired[i - lead])
            if (const auto& bounds = shown.quadAt(i).bounds) damage.add(*bounds);
    queuedBounds.resize(count);
    redrawn.assign(count, false);
    exact.assign(count, false);
    for (std::size_t i = keptQuads; i < count; ++i) {
        queuedBounds[i] = queued.quadAt(i).bounds;
        // A known record holds one quad for each command.
        exact[i] = queuedBounds[i] && clipsExactly(std::get<QuadCommand>(queue[i]));
    }
    for (std::size_t i = lead; i < queuedEnd; ++i)
        if (queuedBounds[i] && !queuedPaired[i - lead]) damage.add(*queuedBounds[i]);
    if (tooMuch()) return false;
    // Every quad that reaches into the damage and draws otherwise clipped (a scaled copy rounds
    // otherwise) is drawn whole, so its bounds join it, until no other such quad reaches in: then
    // the damage holds all the pixels of every quad drawn again whole. Those that clip exactly
    // are drawn again only inside it.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = keptQuads; i < count; ++i) {
            if (redrawn[i] || exact[i] || !queuedBounds[i] || !damage.touches(*queuedBounds[i])) continue;
            damage.add(*queuedBounds[i]);
            if (tooMuch()) return false;
            redrawn[i] = true;
            grew = true;
        }
    }
    damage.splitApart(damagePieces);
    for (std::size_t i = keptQuads; i < count; ++i)
        if (exact[i]) redrawn[i] = damage.touches(*queuedBounds[i]);

    startFrame(false);
    counts.inPart = true;
    std::vector<Command>& commands = runningQueue;
    commands.swap(queue);
    running = true;
    bool allExact = true;
    for (std::size_t i = keptQuads; i < count; ++i) allExact = allExact && (exact[i] || !redrawn[i]);
    if (allExact)
        drawPieceByPiece(commands);
    else
        drawQuadByQuad(commands);
    commands.clear();
    running = false;
    present(damagePieces);
    return true;
}

Rect Renderer::clipOf(const PixelRect& piece) const {
    return {static_cast<float>(piece.x), static_cast<float>(frameHeight - piece.y - piece.height),
            static_cast<float>(piece.width), static_cast<float>(piece.height)};
}

// Each piece of the damage copied back and drawn again before the next: its pixels are still in
// the processor's caches when the quads reaching in draw over them. Only when every quad drawn
// again clips exactly, so that each is drawn piece by piece as it would be whole.
void Renderer::drawPieceByPiece(const std::vector<Command>& commands) {
    redrawnInOrder.clear();
    for (std::size_t i = keptQuads; i < commands.size(); ++i)
        if (redrawn[i]) redrawnInOrder.push_back(i);
    for (const PixelRect& piece : damagePieces) {
        restoreBackdrop(std::span(&piece, 1));
        bool clipped = false;
        for (const std::size_t i : redrawnInOrder) {
            if (!queuedBounds[i]->overlaps(piece)) continue;
            if (!clipped) setClipRect(clipOf(piece));
            clipped = true;
            ++counts.quads;
            execute(std::get<QuadCommand>(commands[i]));
        }
        if (clipped) clearClipRect();
    }
}

// The whole damage copied back, then each quad drawn again: whole where it does not clip exactly
// (the damage holds all of it), else in each piece it reaches.
void Renderer::drawQuadByQuad(const std::vector<Command>& commands) {
    restoreBackdrop(damagePieces);
    for (std::size_t i = keptQuads; i < commands.size(); ++i) {
        if (!redrawn[i]) continue;
        const auto& quad = std::get<QuadCommand>(commands[i]);
        ++counts.quads;
        if (!exact[i]) {
            execute(quad);
            continue;
        }
        // Whole when the damage holds all of it, else once in each piece of the damage it reaches
        // (they do not overlap).
        const PixelRect& bounds = *queuedBounds[i];
        const auto common = [&](const PixelRect& piece) {
            const int x0 = std::max(piece.x, bounds.x),
                      x1 = std::min(piece.x + piece.width, bounds.x + bounds.width);
            const int y0 = std::max(piece.y, bounds.y),
                      y1 = std::min(piece.y + piece.height, bounds.y + bounds.height);
            return x0 < x1 && y0 < y1 ? static_cast<long long>(x1 - x0) * (y1 - y0) : 0LL;
        };
        long long inDamage = 0;
        for (const PixelRect& piece : damagePieces) inDamage += common(piece);
        if (inDamage == bounds.area()) {
            execute(quad);
            continue;
        }
        for (const PixelRect& piece : damagePieces) {
            if (common(piece) == 0) continue;
            setClipRect(clipOf(piece));
            execute(quad);
        }
        clearClipRect();
    }
}

bool Renderer::hasBackdrop() const {
    return windowFrame ? windowFrame->hasBackdrop() : backdrop != nullptr;
}

bool Renderer::keepBackdrop() {
    if (windowFrame) return windowFrame->keepBackdrop(frameWidth, frameHeight);
    // A frame drawn straight into the window (a window's first) keeps none: the window is no
    // texture to copy.
    if (!frameTexture) return false;
    if (!backdrop)
        backdrop = SDL_CreateTexture(sharedHandle->get(), kTargetFormat, SDL_TEXTUREACCESS_TARGET, frameWidth,
                                     frameHeight);
    if (!backdrop) return false;
    copyWhole(frameTexture, backdrop);
    return true;
}

void Renderer::restoreBackdrop(std::optional<std::span<const PixelRect>> pieces) {
    if (windowFrame) {
        if (pieces)
            windowFrame->restoreBackdrop(*pieces);
        else
            windowFrame->restoreBackdrop();
        return;
    }
    if (!pieces) {
        copyWhole(backdrop, frameTexture);
        return;
    }
    SDL_Renderer* renderer = sharedHandle->get();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
    for (const PixelRect& rect : *pieces) {
        const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
        SDL_RenderCopy(renderer, backdrop, &area, &area);
    }
    applyClip();
}

void Renderer::copyWhole(SDL_Texture* from, SDL_Texture* to) {
    SDL_Renderer* renderer = sharedHandle->get();
    SDL_SetRenderTarget(renderer, to);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, from, nullptr, nullptr);
    bindTarget(bound());
}

void Renderer::discardQueue() {
    queue.clear();
    queuedIsRecorded = false;
}

void Renderer::forgetShownFrame() {
    shown.clear();
    shown.addUnknown();
}

void Renderer::render() {
    if (running) {
        log("renderer: render() was called by a command it runs; the nested pass is skipped");
        return;
    }
    // A pass outside a frame (a hit test) draws into render targets; one that draws quads into the
    // frame target itself leaves in it what no frame record says.
    if (!drawingFrame) {
        int depth = 0;
        for (const Command& command : queue) {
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
    std::vector<Command>& commands = runningQueue;
    commands.swap(queue);
    running = true;
    runQueued(commands, 0, commands.size());
    commands.clear();
    running = false;
}

void Renderer::runQueued(const std::vector<Command>& commands, std::size_t from, std::size_t to) {
    const auto range = std::span(commands).subspan(from, to - from);
    if (!sharedHandle) {
        for (const Command& command : range)
            if (const auto* custom = std::get_if<CustomCommand>(&command)) custom->func();
        return;
    }
    bindTarget(bound());
    for (const Command& command : range) {
        if (const auto* quad = std::get_if<QuadCommand>(&command)) {
            ++counts.quads;
            execute(*quad);
        } else if (const auto* custom = std::get_if<CustomCommand>(&command)) {
            custom->func();
        } else if (const auto* push = std::get_if<PushTarget>(&command)) {
            targetStack.push_back({push->target->getSdlTexture(), push->target->getPixelsWide(),
                                   push->target->getPixelsHigh()});
            bindTarget(bound());
            if (push->clearColor) clearBound(*push->clearColor);
        } else if (std::holds_alternative<PopTarget>(command)) {
            if (!targetStack.empty()) targetStack.pop_back();
            bindTarget(bound());
        }
    }
    if (!targetStack.empty()) {
        log("renderer: a render target was begun and not ended");
        targetStack.clear();
        bindTarget(bound());
    }
}

void Renderer::beginFrame() {
    // A frame drawn this way may not start as the kept backdrop's quads do.
    keptQuads = 0;
    startFrame(true);
}

void Renderer::startFrame(bool clearFirst) {
    counts = {};
    // Until it is presented, the window shows what no record says.
    forgetShownFrame();
    if (!sharedHandle) return;
    drawingFrame = true;
    if (pendingTarget == PendingTarget::Due) makeFrameTarget();
    frameInWindowOnly = !frameTexture;
    SDL_Renderer* renderer = sharedHandle->get();
    targetStack.clear();
    SDL_SetRenderTarget(renderer, frameTexture);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (clearFirst) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    applyClip();
}

void Renderer::presentFrame() {
    present(std::nullopt);
}

void Renderer::present(std::optional<std::span<const PixelRect>> only) {
    drawingFrame = false;
    if (queuedIsRecorded) {
        shown.swap(queued);
        shownClip = clip;
        shownMask = colorMask;
    } else {
        forgetShownFrame();
    }
    queuedIsRecorded = false;
    if (!sharedHandle) return;
    SDL_Renderer* renderer = sharedHandle->get();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (frameTexture) SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
    if (only && surfaceWindow) {
        // The window surface keeps its pixels between presents: only the damage is sent to the
        // window system, copied there first unless the frame was drawn in it.
        // Room for many frames' damage, made once: a steady frame allocates nothing however its
        // pieces vary in number.
        constexpr std::size_t kPresentedRoom = 1024;
        presentedRects.reserve(std::max(kPresentedRoom, only->size()));
        presentedRects.clear();
        for (const PixelRect& rect : *only) {
            presentedRects.push_back({rect.x, rect.y, rect.width, rect.height});
            if (!windowFrame)
                SDL_RenderCopy(renderer, frameTexture, &presentedRects.back(), &presentedRects.back());
        }
        SDL_RenderFlush(renderer);
        if (!presentedRects.empty())
            SDL_UpdateWindowSurfaceRects(surfaceWindow, presentedRects.data(),
                                         static_cast<int>(presentedRects.size()));
    } else {
        if (frameTexture) SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    // Made with the next frame, so that the time to the first frame shown is that frame's alone.
    if (pendingTarget == PendingTarget::AfterTheFirstFrame) pendingTarget = PendingTarget::Due;
    bindTarget(bound());
}

void Renderer::makeFrameTarget() {
    pendingTarget = PendingTarget::None;
    frameTexture = SDL_CreateTexture(sharedHandle->get(), kTargetFormat, SDL_TEXTUREACCESS_TARGET, frameWidth,
                                     frameHeight);
    if (!frameTexture)
        log("renderer: cannot make the frame target (%s); frames are drawn whole, straight into the window",
            SDL_GetError());
}

std::optional<SDL_Rect> Renderer::clipInBound() const {
    if (!clip) return std::nullopt;
    const Bound target = bound();
    const int x0 = static_cast<int>(std::floor(clip->getMinX()));
    const int x1 = static_cast<int>(std::ceil(clip->getMaxX()));
    const int y0 = static_cast<int>(std::floor(clip->getMinY()));
    const int y1 = static_cast<int>(std::ceil(clip->getMaxY()));
    return SDL_Rect{x0, target.height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::applyClip() {
    if (!sharedHandle) return;
    const std::optional<SDL_Rect> bound = clipInBound();
    SDL_RenderSetClipRect(sharedHandle->get(), bound ? &*bound : nullptr);
}

void Renderer::setClipRect(const Rect& rectInPixels) {
    clip = rectInPixels;
    applyClip();
}

void Renderer::clearClipRect() {
    clip.reset();
    applyClip();
}

SDL_Rect Renderer::writableArea() const {
    const Bound target = bound();
    const SDL_Rect whole{0, 0, target.width, target.height};
    const std::optional<SDL_Rect> bound = clipInBound();
    return bound ? intersect(whole, *bound) : whole;
}

bool Renderer::placeQuad(const QuadCommand& command, SDL_Vertex (&vertices)[4]) const {
    const Bound target = bound();
    for (std::size_t i = 0; i < 4; ++i) {
        const QuadVertex& v = command.quad[i];
        // GL points to SDL pixels: y flips against the height of the bound target.
        const float x = v.position.x * pixelsPerPoint;
        const float y = static_cast<float>(target.height) - v.position.y * pixelsPerPoint;
        vertices[i] = {{x, y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.texCoord.x, v.texCoord.y}};
    }
    // A quad far beyond the target is cut to what can show first, so that what follows works on
    // corners of a bounded size.
    if (cutToTarget(vertices, target.width, target.height, sdl_quirks::kLargestQuadSpan) ==
        QuadOnTarget::Nothing)
        return false;
    if (SDL_Texture* texture = command.texture ? command.texture->getSdlTexture() : nullptr) {
        sdl_quirks::keepWholePixelSize(vertices);
        int texelsWide = 0, texelsHigh = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &texelsWide, &texelsHigh);
        sdl_quirks::cutStretchedToTarget(vertices, texelsWide, texelsHigh, target.width, target.height);
        for (SDL_Vertex& vertex : vertices) sdl_quirks::landOnTexelEdges(vertex, texelsWide, texelsHigh);
    }
    return true;
}

std::optional<SDL_Rect> Renderer::flatLayerArea(const QuadCommand& command,
                                                const SDL_Vertex (&vertices)[4]) const {
    if (command.texture || !flatTiles || !colorMask.all() || bound().texture != frameTexture ||
        modeOf(command.texture, command.quad, command.blend) != SDL_BLENDMODE_BLEND)
        return std::nullopt;
    return sdl_quirks::flatRectangle(vertices);
}

bool Renderer::clipsExactly(const QuadCommand& command) const {
    if (!software) return false;
    SDL_Vertex vertices[4];
    if (!placeQuad(command, vertices)) return true;  // it draws nothing, clipped or not
    if (!command.texture) return flatLayerArea(command, vertices).has_value();
    if (pixelBlendOf(modeOf(command.texture, command.quad, command.blend)) &&
        (ownLoopDraws(*command.texture, vertices) ||
         cellCopiesOf(*command.texture, vertices, {0, 0, bound().width, bound().height}) != CellCopies::None))
        return true;
    return sdl_quirks::copiesUnscaled(command.texture->getSdlTexture(), vertices);
}

void Renderer::execute(const QuadCommand& command) {
    SDL_Renderer* renderer = sharedHandle->get();
    const Bound target = bound();
    SDL_Vertex vertices[4];
    if (!placeQuad(command, vertices)) return;
    SDL_Texture* texture = command.texture ? command.texture->getSdlTexture() : nullptr;
    const auto [minX, maxX, minY, maxY] = cornerBounds(vertices);
    const auto [columnsNeeded, rowsNeeded] = gridSizeOf(vertices);
    if (columnsNeeded * rowsNeeded > sdl_quirks::kMostCellsPerQuad) {
        ++counts.leftOut;
        if (!reportedLeftOut) {
            log("renderer: a quad %.0f x %.0f pixels across would take more than %.0f cells; such quads are "
                "left out",
                double{maxX} - minX, double{maxY} - minY, sdl_quirks::kMostCellsPerQuad);
            reportedLeftOut = true;
        }
        return;
    }
    const int columns = static_cast<int>(columnsNeeded);
    const int rows = static_cast<int>(rowsNeeded);
    const std::array<int, 6> indices = sdl_quirks::splitAtTopLeft(vertices);

    const SDL_BlendMode mode = modeOf(command.texture, command.quad, command.blend);
    const std::optional<SDL_Rect> bound = clipInBound();
    // A translucent flat layer over the frame (whose alpha stays opaque) goes as tile copies,
    // inside the clip when there is one: each pixel gets the same blend either way.
    if (const std::optional<SDL_Rect> area = flatLayerArea(command, vertices)) {
        const SDL_Rect drawn = bound ? intersect(*area, *bound) : *area;
        if (drawn.w <= 0 || drawn.h <= 0 || flatTiles->blend(drawn, vertices[0].color)) return;
    }
    if (const std::optional<PixelBlend> blend = pixelBlendOf(mode);
        texture && blend && colorMask.all() && drawTurned(*command.texture, vertices, *blend)) {
        ++counts.cells;
        return;
    }
    const auto setMode = [&](SDL_BlendMode m) {
        return texture ? SDL_SetTextureBlendMode(texture, m) : SDL_SetRenderDrawBlendMode(renderer, m);
    };
    // Renderers that lack a custom mode draw with plain alpha blending.
    if (setMode(mode) != 0) setMode(SDL_BLENDMODE_BLEND);
    if (const std::optional<PixelBlend> blend = pixelBlendOf(mode);
        texture && blend && colorMask.all() && drawScaled(*command.texture, vertices, *blend)) {
        counts.cells += static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows);
        return;
    }

    // SDL's software renderer draws two triangles that make an axis-aligned rectangle as one
    // picture copy, which cannot turn a picture by a quarter (its texture axes swapped); such a
    // quad goes as two single triangles, which it draws exactly.
    const bool quarterTurned = vertices[0].position.x == vertices[1].position.x;
    counts.cells += static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows);
    const auto draw = [&] {
        if (bound && !quarterTurned &&
            sdl_quirks::copyClippedPixelByPixel(renderer, texture, vertices, indices, *bound,
                                                {0, 0, target.width, target.height}))
            return;
        if (columns > 1 || rows > 1) {
            sdl_quirks::drawQuadGrid(renderer, texture, vertices, columns, rows, quarterTurned);
            return;
        }
        if (!quarterTurned) {
            SDL_RenderGeometry(renderer, texture, vertices, 4, indices.data(), 6);
            return;
        }
        SDL_RenderGeometry(renderer, texture, vertices, 4, indices.data(), 3);
        SDL_RenderGeometry(renderer, texture, vertices, 4, indices.data() + 3, 3);
    };
    if (colorMask.all()) {
        draw();
        return;
    }
    const int x0 = static_cast<int>(std::floor(minX));
    const int y0 = static_cast<int>(std::floor(minY));
    const SDL_Rect covered{x0, y0, static_cast<int>(std::ceil(maxX)) - x0 + 1,
                           static_cast<int>(std::ceil(maxY)) - y0 + 1};
    writeMasked(intersect(covered, writableArea()), draw);
}

template <class Drawing>
bool Renderer::drawOverPixels(const SDL_Rect& area, const Drawing& drawing) {
    // A frame in the window surface is drawn over where it is, once what SDL has queued for it is
    // drawn. Elsewhere the covered pixels are read (which runs what SDL has queued), drawn over and
    // written back, a tile at a time through a buffer made once. Another frame drawn straight into
    // the window (a window's first) is no texture to write into: there each tile is copied back
    // unblended from a texture made for the frame, so that it has the pixels of the frames after it.
    SDL_Renderer* renderer = sharedHandle->get();
    SDL_Texture* const target = bound().texture;
    if (!target && windowFrame) {
        if (const std::optional<PixelArea> pixels = windowFrame->pixelsIn(area, frameWidth, frameHeight)) {
            drawing(*pixels);
            return true;
        }
    }
    ownLoopTile.resize(static_cast<std::size_t>(kOwnLoopTileSide) * kOwnLoopTileSide);
    const std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> windowTile(
        target ? nullptr
               : SDL_CreateTexture(renderer, kTargetFormat, SDL_TEXTUREACCESS_STREAMING, kOwnLoopTileSide,
                                   kOwnLoopTileSide),
        &SDL_DestroyTexture);
    if (!target && !windowTile) return false;
    if (windowTile) SDL_SetTextureBlendMode(windowTile.get(), SDL_BLENDMODE_NONE);
    for (int y = area.y; y < area.y + area.h; y += kOwnLoopTileSide) {
        for (int x = area.x; x < area.x + area.w; x += kOwnLoopTileSide) {
            const SDL_Rect tile{x, y, std::min(kOwnLoopTileSide, area.x + area.w - x),
                                std::min(kOwnLoopTileSide, area.y + area.h - y)};
            if (SDL_RenderReadPixels(renderer, &tile, kTargetFormat, ownLoopTile.data(), tile.w * 4) != 0)
                return true;
            drawing(PixelArea{ownLoopTile.data(), tile});
            if (target) {
                SDL_UpdateTexture(target, &tile, ownLoopTile.data(), tile.w * 4);
                continue;
            }
            const SDL_Rect drawn{0, 0, tile.w, tile.h};
            SDL_UpdateTexture(windowTile.get(), &drawn, ownLoopTile.data(), tile.w * 4);
            SDL_RenderCopy(renderer, windowTile.get(), &drawn, &tile);
        }
    }
    return true;
}

bool Renderer::drawTurned(const Texture& texture, const SDL_Vertex (&vertices)[4], PixelBlend blend) {
    if (!software || !ownLoopDraws(texture, vertices)) return false;
    SDL_Rect writable = writableArea();
    // Outside where the picture's outline lands its pixels are clear: there they change nothing.
    const std::optional<ContentOutline>& outline = texture.getContentOutline();
    if (outline && (blend == PixelBlend::Blend || blend == PixelBlend::Add)) {
        std::array<MappedCorner, 4> corners{};
        for (std::size_t i = 0; i < 4; ++i)
            corners[i] = {vertices[i].position.x, vertices[i].position.y, vertices[i].tex_coord.x,
                          vertices[i].tex_coord.y};
        if (const std::optional<PlaneBox> box = outlineBox(corners, *outline)) {
            // A pixel around for the rounding of the loop's texture coordinates.
            const SDL_Rect landed{static_cast<int>(std::floor(box->minX)) - 1,
                                  static_cast<int>(std::floor(box->minY)) - 1,
                                  static_cast<int>(std::ceil(box->maxX) - std::floor(box->minX)) + 2,
                                  static_cast<int>(std::ceil(box->maxY) - std::floor(box->minY)) + 2};
            writable = intersect(writable, landed);
        }
    }
    const std::optional<SDL_Rect> area = quadRasterBounds(vertices, writable);
    if (!area) return true;
    const std::vector<std::uint32_t>& held = texture.getHeldPixels();
    const PixelRect stored = texture.getStoredRect();
    const HeldPixels picture{held.data(), stored.width, stored.height};
    return drawOverPixels(*area, [&](const PixelArea& tile) {
        rasterizeQuad(vertices, picture, vertices[0].color, blend, tile);
    });
}

bool Renderer::drawScaled(const Texture& texture, const SDL_Vertex (&vertices)[4], PixelBlend blend) {
    const Bound target = bound();
    const SDL_Rect whole{0, 0, target.width, target.height};
    if (!software || cellCopiesOf(texture, vertices, whole) != CellCopies::Stretched) return false;
    const std::vector<std::uint32_t>& held = texture.getHeldPixels();
    const PixelRect stored = texture.getStoredRect();
    if (!held.empty())
        return drawScaledFrom({held.data(), stored.width, stored.height}, texture, vertices, blend, whole);
    const std::optional<HeldPixels> inPlace = texture.lockPixels();
    if (!inPlace) return false;
    const bool drawn = drawScaledFrom(*inPlace, texture, vertices, blend, whole);
    texture.unlockPixels();
    return drawn;
}

bool Renderer::drawScaledFrom(const HeldPixels& picture, const Texture& texture,
                              const SDL_Vertex (&vertices)[4], PixelBlend blend, const SDL_Rect& whole) {
    const PixelRect stored = texture.getStoredRect();
    const SDL_Rect writable = writableArea();
    const GridSize size = gridSizeOf(vertices);
    const auto columns = static_cast<int>(size.columns), rows = static_cast<int>(size.rows);
    const sdl_quirks::QuadGrid grid(vertices, columns, rows, stored.width, stored.height);
    // Cell by cell in SDL's order: a stretched one by the loop, one at its own size by SDL.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            SDL_Vertex cell[4];
            const std::optional<sdl_quirks::CellCopy> copy =
                cellCopyAt(vertices, grid, size, column, row, stored.width, stored.height, whole, cell);
            if (!copy->scaled) {
                const std::array<int, 6> indices = sdl_quirks::splitAtTopLeft(cell);
                SDL_RenderGeometry(sharedHandle->get(), texture.getSdlTexture(), cell, 4, indices.data(), 6);
                continue;
            }
            const SDL_Rect area = intersect(copy->scaled->place, writable);
            if (area.w <= 0 || area.h <= 0) continue;
            if (!drawOverPixels(area, [&](const PixelArea& tile) {
                    copyScaled(*copy->scaled, picture, cell[0].color, blend, tile);
                }))
                return false;
        }
    }
    return true;
}

void Renderer::clearBound(const Color4F& color) {
    SDL_Renderer* renderer = sharedHandle->get();
    const Color4B c = color.toColor4B();
    const std::optional<SDL_Rect> bound = clipInBound();
    const SDL_Rect area = writableArea();
    const auto clear = [&] {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        if (!bound) {
            SDL_RenderClear(renderer);
            return;
        }
        // SDL clears ignore the clip rectangle; a clear inside it is a fill without blending.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &area);
    };
    if (colorMask.all())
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
    SDL_Renderer* renderer = sharedHandle->get();
    // Read and written in the targets' own format: SDL converting to another one would allocate.
    const std::size_t pixels = static_cast<std::size_t>(area.w) * area.h;
    if (maskedBefore.size() < pixels) {
        maskedBefore.resize(pixels);
        maskedAfter.resize(pixels);
    }
    std::uint32_t* before = maskedBefore.data();
    std::uint32_t* after = maskedAfter.data();
    if (SDL_RenderReadPixels(renderer, &area, kTargetFormat, before, area.w * 4) != 0) return;
    drawing();
    if (SDL_RenderReadPixels(renderer, &area, kTargetFormat, after, area.w * 4) != 0) return;
    const std::uint32_t keep = (colorMask.alpha ? 0u : 0xFF000000u) | (colorMask.red ? 0u : 0x00FF0000u) |
                               (colorMask.green ? 0u : 0x0000FF00u) | (colorMask.blue ? 0u : 0x000000FFu);
    for (std::size_t i = 0; i < pixels; ++i) after[i] = (after[i] & ~keep) | (before[i] & keep);

    if (!scratch || scratchWidth < area.w || scratchHeight < area.h) {
        if (scratch) SDL_DestroyTexture(scratch);
        scratchWidth = std::max(scratchWidth, area.w);
        scratchHeight = std::max(scratchHeight, area.h);
        scratch = SDL_CreateTexture(renderer, kTargetFormat, SDL_TEXTUREACCESS_STREAMING, scratchWidth,
                                    scratchHeight);
        if (!scratch) {
            log("renderer: cannot make the masking scratch texture: %s", SDL_GetError());
            scratchWidth = scratchHeight = 0;
            return;
        }
    }
    const SDL_Rect source{0, 0, area.w, area.h};
    SDL_UpdateTexture(scratch, &source, after, area.w * 4);
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, scratch, &source, &area);
}

bool Renderer::readPixels(int x, int y, int width, int height, std::uint8_t* out) {
    if (!sharedHandle || !out || width <= 0 || height <= 0) return false;
    const Bound target = bound();
    std::fill(out, out + static_cast<std::size_t>(width) * height * 4, std::uint8_t{0});
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width, target.width);
    const int y1 = std::min(y + height, target.height);
    if (x0 >= x1 || y0 >= y1) return true;
    const SDL_Rect area{x0, target.height - y1, x1 - x0, y1 - y0};
    // Read in the targets' own format (SDL converting would allocate), into a buffer that only grows.
    std::vector<std::uint32_t>& rows = readRows;
    if (rows.size() < static_cast<std::size_t>(area.w) * area.h)
        rows.resize(static_cast<std::size_t>(area.w) * area.h);
    if (SDL_RenderReadPixels(sharedHandle->get(), &area, kTargetFormat, rows.data(), area.w * 4) != 0) {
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
    if (frameInWindowOnly) return captureWindow();
    Image image;
    if (!sharedHandle) return image;
    SDL_Renderer* renderer = sharedHandle->get();
    image.width = frameWidth;
    image.height = frameHeight;
    image.rgba.resize(static_cast<std::size_t>(frameWidth) * frameHeight * 4);
    SDL_SetRenderTarget(renderer, frameTexture);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), frameWidth * 4) !=
        0) {
        log("renderer: cannot read the frame: %s", SDL_GetError());
        image = {};
    }
    bindTarget(bound());
    return image;
}

Image Renderer::captureWindow() {
    Image image;
    if (!sharedHandle) return image;
    SDL_Renderer* renderer = sharedHandle->get();
    SDL_SetRenderTarget(renderer, nullptr);
    image.width = frameWidth;
    image.height = frameHeight;
    image.rgba.resize(static_cast<std::size_t>(frameWidth) * frameHeight * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), frameWidth * 4) !=
        0)
        image = {};
    bindTarget(bound());
    return image;
}

}  // namespace engine
