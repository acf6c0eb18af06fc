/*
 * Turns decoded pixels into SDL textures and keeps them in a cache that evicts towards a byte
 * budget. A picture comes in at once through addImage and addImages, or over frames, queued by
 * await or loadAhead and collected by takeLoadedAhead. Both ways meet in makeTexture, which ends
 * with the name either in the cache or in failed. makeRoomFor runs before it and drops the longest
 * unused textures that nobody outside the cache holds. useClock is the shared measure of use:
 * entries stamped with its current value belong to the call being served and are spared.
 */
#include "engine/core/texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>

#include "engine/core/director.h"
#include "engine/core/picture_decoding.h"
#include "engine/core/picture_loader.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "engine/trace/log.h"

namespace engine {
namespace {

// Counts up from 1 and is atomic, so two textures get different serials even when made on
// different threads. An address can be used again after a texture is freed; a serial is not.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

// Takes over sdlTexture, which the destructor destroys. wide and high are the sides of the whole
// picture, while storedArea is the part whose pixels the texture has: a 100 x 80 picture trimmed
// to 60 x 40 still reports 100 x 80 as its size. The renderer is held weakly, so a texture does
// not keep it alive.
Texture::Texture(SDL_Texture* sdlTexture, int wide, int high, PixelRect storedArea, bool isOpaque,
                 std::string file, std::weak_ptr<RendererHandle> rendererHandle)
    : texture(sdlTexture),
      pixelsWide(wide),
      pixelsHigh(high),
      stored(storedArea),
      opaque(isOpaque),
      fileName(std::move(file)),
      owner(std::move(rendererHandle)),
      serial(nextSerial()) {}

Texture::~Texture() {
    // A renderer that is gone took its textures with it.
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
}

namespace {

// Pixels without an alpha channel or a colour key: nothing of the picture is see-through.
bool hasNoTransparency(SDL_Surface* surface) {
    return !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !SDL_HasColorKey(surface);
}

// Whether a picture made of the surface has its pixels read in place by the renderer's own
// loops (see Texture::readsInPlace): too large to hold a copy of, decoded with an alpha channel
// (red first). Opaque pictures stay static textures, which the software renderer run-length
// encodes and copies its own way.
bool readableInPlace(SDL_Surface* surface) {
    return !Texture::holdsPixelsOf(surface->w, surface->h) &&
           surface->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_HasColorKey(surface) &&
           Director::getInstance().getRenderer().drawsPicturesItself();
}

// A streaming texture of the surface's pixels in the surface's own format, as
// SDL_CreateTextureFromSurface makes it of a surface with an alpha channel, which the software
// renderer then draws alike.
SDL_Texture* streamingCopyOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    // Streaming access is what allows SDL_LockTexture later, in lockPixels.
    SDL_Texture* texture = SDL_CreateTexture(renderer, surface->format->format, SDL_TEXTUREACCESS_STREAMING,
                                             surface->w, surface->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

// The surface's pixels as a texture on the renderer, blending as pictures do; null (and a log
// line) on failure.
SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& fileName) {
    // Callers rely on this check: they read the sides of the surface only after a texture came
    // back.
    if (!surface || !renderer) {
        log("texture: no picture or no renderer for %s", fileName.c_str());
        return nullptr;
    }
    // A picture without an alpha channel is stored in the frame's own format, with every pixel
    // opaque: copying it then moves whole rows instead of converting each pixel.
    SDL_Surface* converted = nullptr;
    // If the conversion fails, converted stays null and the surface is uploaded in its own format
    // instead.
    if (hasNoTransparency(surface))
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The two cases do not overlap: a surface readable in place has an alpha channel, so it was
    // not converted above.
    SDL_Texture* texture = readableInPlace(surface)
                               ? streamingCopyOf(renderer, surface)
                               : SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
    // The texture has its own copy of the pixels by now. SDL accepts null here.
    SDL_FreeSurface(converted);
    if (!texture) {
        log("texture: cannot make a texture of %s: %s", fileName.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The pixels of a small picture as the renderer draws them turned (ARGB8888, rows from the top),
// when it draws turned pictures itself; empty otherwise.
std::vector<std::uint32_t> pixelsToHold(SDL_Surface* surface) {
    if (!Texture::holdsPixelsOf(surface->w, surface->h)) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->w) * surface->h);
    // The target rows are packed, width times 4 bytes each with no padding. A failed conversion
    // only means that no copy is held; the texture itself is still used.
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, pixels.data(), surface->w * 4) != 0)
        return {};
    return pixels;
}

}  // namespace

// The pixels are those of the stored part, so the outline is measured with its sides and not with
// the whole picture's. Without pixels there is no outline either.
void Texture::holdPixels(std::vector<std::uint32_t> pixels) {
    heldPixels = std::move(pixels);
    outline =
        heldPixels.empty() ? std::nullopt : contentOutlineOf(heldPixels.data(), stored.width, stored.height);
}

// Stores the whole surface, which stays the caller's to free.
std::shared_ptr<Texture> Texture::createFromSurface(SDL_Surface* surface, std::string fileName) {
    Renderer& renderer = Director::getInstance().getRenderer();
    SDL_Texture* texture = upload(renderer.getSdlRenderer(), surface, fileName);
    if (!texture) return nullptr;
    auto made =
        std::make_shared<Texture>(texture, surface->w, surface->h, PixelRect{0, 0, surface->w, surface->h},
                                  hasNoTransparency(surface), std::move(fileName), renderer.handle());
    made->holdPixels(pixelsToHold(surface));
    made->inPlace = readableInPlace(surface);
    return made;
}

// Like createFromSurface, but the texture may hold only the kept part while the sides stay those
// of the whole picture. Whether it is opaque is the caller's word, not worked out from the
// surface. The surface stays the caller's.
std::shared_ptr<Texture> Texture::createStoring(SDL_Surface* surface, const std::optional<PixelRect>& kept,
                                                bool opaque, std::string fileName) {
    if (!surface) {
        log("texture: no picture for %s", fileName.c_str());
        return nullptr;
    }
    // A surface over the kept rows and columns of the picture's own pixels: only they are read.
    SDL_Surface* part = surface;
    if (kept) {
        // With kept at x 10, y 5, a pitch of 400 and 4 bytes per pixel, the first byte is 5 * 400
        // + 10 * 4 = 2040 bytes in.
        auto* first = static_cast<std::uint8_t*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(kept->y) * surface->pitch +
                      static_cast<std::ptrdiff_t>(kept->x) * surface->format->BytesPerPixel;
        // No pixels are copied. The pitch stays the whole picture's, so stepping down a row skips
        // the columns left out; the surface must outlive part.
        part = SDL_CreateRGBSurfaceWithFormatFrom(first, kept->width, kept->height,
                                                  surface->format->BitsPerPixel, surface->pitch,
                                                  surface->format->format);
        if (!part) {
            log("texture: cannot trim %s: %s", fileName.c_str(), SDL_GetError());
            return nullptr;
        }
    }
    Renderer& renderer = Director::getInstance().getRenderer();
    SDL_Texture* texture = upload(renderer.getSdlRenderer(), part, fileName);
    std::vector<std::uint32_t> held = texture ? pixelsToHold(part) : std::vector<std::uint32_t>{};
    // Asked of the stored part, as upload did, so the flag agrees with the kind of texture made.
    // It has to come before part is freed.
    const bool inPlace = readableInPlace(part);
    // Frees only the wrapper; the pixels still belong to surface.
    if (part != surface) SDL_FreeSurface(part);
    if (!texture) return nullptr;
    auto made = std::make_shared<Texture>(texture, surface->w, surface->h,
                                          kept.value_or(PixelRect{0, 0, surface->w, surface->h}), opaque,
                                          std::move(fileName), renderer.handle());
    made->holdPixels(std::move(held));
    made->inPlace = inPlace;
    return made;
}

// rgba must hold width * height * 4 bytes, red first, in rows without padding. It stays the
// caller's and may be freed after the call.
std::shared_ptr<Texture> Texture::createFromPixels(const unsigned char* rgba, int width, int height,
                                                   std::string fileName) {
    if (!rgba || width <= 0 || height <= 0) {
        log("texture: no pixels for %s", fileName.c_str());
        return nullptr;
    }
    // SDL only reads the pixels here; the surface does not keep them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("texture: cannot wrap the pixels of %s: %s", fileName.c_str(), SDL_GetError());
        return nullptr;
    }
    auto texture = createFromSurface(surface, std::move(fileName));
    SDL_FreeSurface(surface);
    return texture;
}

// Each side has to fit, not the area: a long thin strip over the limit is not held.
// readableInPlace demands the opposite answer, so a texture either holds a copy or is read in
// place, not both.
bool Texture::holdsPixelsOf(int storedWide, int storedHigh) {
    return storedWide <= kLargestHeldSide && storedHigh <= kLargestHeldSide &&
           Director::getInstance().getRenderer().drawsPicturesItself();
}

// A returned value means the texture is locked and the caller must call unlockPixels when done.
// Every nullopt leaves it unlocked.
std::optional<HeldPixels> Texture::lockPixels() const {
    if (!inPlace) return std::nullopt;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return std::nullopt;
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    // HeldPixels is given no pitch, so its readers can only step by the width: 60 pixels must be
    // exactly 240 bytes a row.
    if (pitch != stored.width * 4) {
        SDL_UnlockTexture(texture);
        return std::nullopt;
    }
    // The last value tells the channel order, since these pixels may be ABGR8888 while held copies
    // are ARGB8888.
    return HeldPixels{static_cast<const std::uint32_t*>(pixels), stored.width, stored.height,
                      format == SDL_PIXELFORMAT_ABGR8888};
}

void Texture::unlockPixels() const {
    SDL_UnlockTexture(texture);
}

// Four bytes a pixel, twice when a copy is held as well: 100 x 50 is 20000 bytes, or 40000 with
// the copy.
std::size_t Texture::bytesOnceMade(int storedWide, int storedHigh) {
    const std::size_t onRenderer =
        static_cast<std::size_t>(storedWide) * static_cast<std::size_t>(storedHigh) * 4;
    return holdsPixelsOf(storedWide, storedHigh) ? 2 * onRenderer : onRenderer;
}

namespace {

// Counts the kept part, as that is all that gets stored; a picture that failed to decode needs no
// room. Must be asked before makeTexture, which lets go of the surface.
std::size_t bytesOnceMade(const DecodedPicture& picture) {
    if (!picture.surface) return 0;
    const PixelRect kept = picture.kept.value_or(PixelRect{0, 0, picture.surface->w, picture.surface->h});
    return Texture::bytesOnceMade(kept.width, kept.height);
}

}  // namespace

Size Texture::getContentSize() const {
    const float scale = Director::getInstance().getContentScaleFactor();
    return {static_cast<float>(pixelsWide) / scale, static_cast<float>(pixelsHigh) / scale};
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& fileName) {
    if (const auto cached = textures.find(fileName); cached != textures.end()) {
        // A new tick makes this the most recently used entry, the last to be evicted.
        cached->second.lastUse = ++useClock;
        return cached->second.texture;
    }
    if (hasFailed(fileName)) return nullptr;
    readImages({fileName});
    const auto found = textures.find(fileName);
    return found == textures.end() ? nullptr : found->second.texture;
}

void TextureCache::addImages(const std::vector<std::string>& fileNames) {
    if (!arrivesOverFrames) {
        readImages(fileNames);
        return;
    }
    std::vector<std::string> now;
    // await declines names that are cached, failed or without a readable header. Those go to
    // readImages, which marks the cached ones as used and logs the missing ones.
    for (const std::string& name : fileNames)
        if (!await(name)) now.push_back(name);
    if (!now.empty()) readImages(now);
}

void TextureCache::readImages(const std::vector<std::string>& fileNames) {
    // One tick for the whole batch: its cached pictures share the current value, so makeRoomFor
    // does not evict one to fit another.
    ++useClock;
    // What the worker has of these files, done or waited for; it drops the rest of them.
    std::vector<PictureLoader::Loaded> claimed;
    if (loader) claimed = loader->claim(fileNames);
    const auto isClaimed = [&claimed](const std::string& name) {
        return std::any_of(claimed.begin(), claimed.end(),
                           [&name](const auto& item) { return item.name == name; });
    };
    std::vector<std::string> names, paths;
    for (const std::string& name : fileNames) {
        if (const auto cached = textures.find(name); cached != textures.end()) {
            cached->second.lastUse = useClock;
            continue;
        }
        // The search in names keeps a file listed twice from being decoded twice.
        if (hasFailed(name) || isClaimed(name) || std::find(names.begin(), names.end(), name) != names.end())
            continue;
        const std::optional<std::string> path = resolveResource(name);
        if (!path) {
            log("picture not found: %s", name.c_str());
            failed.insert(name);
            continue;
        }
        names.push_back(name);
        paths.push_back(*path);
    }
    // Claimed pictures alone are reason to go on: they are decoded but not yet textures.
    if (names.empty() && claimed.empty()) return;
    // names[i] must belong to pictures[i]: names and paths grow together above, and the claimed
    // pictures are appended to both lists below.
    std::vector<DecodedPicture> pictures = decodePictures(paths, trimming);
    for (PictureLoader::Loaded& item : claimed) {
        names.push_back(item.name);
        pictures.push_back(std::move(item.picture));
    }
    decoded.files += pictures.size();
    std::size_t incoming = 0;
    for (const DecodedPicture& picture : pictures) incoming += bytesOnceMade(picture);
    // Room is made once for the whole batch, before its first texture exists.
    makeRoomFor(incoming);
    for (std::size_t i = 0; i < pictures.size(); ++i) makeTexture(names[i], pictures[i]);
}

// Room must have been made and useClock advanced by the caller, as insert stamps the entry with
// it. The name leaves awaited whether the picture succeeds or not, so nothing goes on waiting for
// a broken file.
void TextureCache::makeTexture(const std::string& fileName, DecodedPicture& picture) {
    if (!picture.surface) {
        awaited.erase(fileName);
        log("picture cannot be read: %s (%s)", fileName.c_str(), picture.error.c_str());
        failed.insert(fileName);
        return;
    }
    awaited.erase(fileName);
    const SDL_Surface& surface = *picture.surface;
    // Counts the whole decoded picture, including what trimming leaves out.
    decoded.pixels += static_cast<std::uint64_t>(surface.w) * static_cast<std::uint64_t>(surface.h);
    if (auto texture = Texture::createStoring(picture.surface.get(), picture.kept, picture.opaque, fileName))
        insert(fileName, std::move(texture));
    else
        failed.insert(fileName);
    // The pixels go back to the system as soon as the texture holds them.
    picture.surface.reset();
    picture.memory = {};
}

PictureLoader& TextureCache::getLoader() {
    // Made on first need, which is why the other methods test loader before using it.
    if (!loader) loader = std::make_shared<PictureLoader>(!loadsAheadInStep);
    return *loader;
}

// Only queues; textures are made later, in takeLoadedAhead. These names are not put in awaited, so
// their pictures may be dropped there when the budget is full.
void TextureCache::loadAhead(const std::vector<std::string>& fileNames) {
    for (const std::string& name : fileNames) {
        if (textures.contains(name) || hasFailed(name) || (loader && loader->isPending(name))) continue;
        const std::optional<std::string> path = resolveResource(name);
        if (!path) {
            log("picture not found: %s", name.c_str());
            failed.insert(name);
            continue;
        }
        getLoader().queue(name, *path, trimming);
    }
}

std::optional<PictureSides> TextureCache::await(const std::string& fileName) {
    if (!arrivesOverFrames || textures.contains(fileName) || hasFailed(fileName)) return std::nullopt;
    const std::optional<std::string> path = resolveResource(fileName);
    // Neither logged nor marked as failed: the caller then asks for the picture at once, and
    // readImages does both.
    if (!path) return std::nullopt;
    const std::optional<PictureSides> sides = pictureSidesOf(*path);
    if (!sides) return std::nullopt;
    // A picture already queued by loadAhead is not queued again; the mark below is enough to make
    // it awaited.
    if (!isOnItsWay(fileName)) getLoader().queue(fileName, *path, trimming);
    awaited.insert(fileName);
    return sides;
}

bool TextureCache::isOnItsWay(const std::string& fileName) const {
    return loader && loader->isPending(fileName);
}

bool TextureCache::isAwaitingPictures() const {
    // awaited can still name pictures the loader has dropped, so each name is checked with the
    // loader.
    return std::any_of(awaited.begin(), awaited.end(),
                       [this](const std::string& name) { return isOnItsWay(name); });
}

void TextureCache::takeLoadedAhead() {
    if (!loader) return;
    // In step, everything queued is waited for and taken without a limit, so the frame a picture
    // arrives in does not depend on decoding speed. Otherwise the byte limit spreads the uploads
    // over frames.
    if (loadsAheadInStep) loader->waitUntilIdle();
    std::vector<PictureLoader::Loaded> loaded = loader->takeDecoded(
        loadsAheadInStep ? std::numeric_limits<std::size_t>::max() : kLoadAheadBytesPerFrame);
    if (loaded.empty()) return;
    ++useClock;
    for (PictureLoader::Loaded& item : loaded) {
        // Erased before the checks below, so a picture that is skipped does not stay marked as
        // awaited.
        const bool isAwaited = awaited.erase(item.name) > 0;
        // The picture may have been read directly in the meantime; the second copy is dropped.
        if (textures.contains(item.name) || hasFailed(item.name)) continue;
        ++decoded.files;
        const std::size_t bytes = bytesOnceMade(item.picture);
        // With a budget of 100, 90 stored, 20 incoming and nothing to evict, a picture read ahead
        // is dropped and an awaited one goes over the budget. A picture without a surface passes
        // on, to be recorded as failed.
        makeRoomFor(bytes);
        // A sprite waits for an awaited picture; one read ahead waits for nobody.
        if (!isAwaited && item.picture.surface && stored + bytes > budget) continue;
        makeTexture(item.name, item.picture);
    }
}

// A pure look-up: it does not read the file or mark the entry as used.
std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& fileName) const {
    const auto found = textures.find(fileName);
    return found == textures.end() ? nullptr : found->second.texture;
}

// Forgetting the failure lets the file be tried again. Sprites that hold the texture keep it.
void TextureCache::removeTextureForKey(const std::string& fileName) {
    if (const auto found = textures.find(fileName); found != textures.end()) erase(found);
    failed.erase(fileName);
}

void TextureCache::removeAllTextures() {
    // Emptied first, so nothing queued earlier arrives in the cleared cache.
    if (loader) loader->clear();
    awaited.clear();
    removeTexturesOfRenderer();
    failed.clear();
}

// Leaves the queue, the awaited names and the failures alone, so pictures on their way still
// arrive. Textures held by sprites live on outside the cache and are no longer counted in stored.
void TextureCache::removeTexturesOfRenderer() {
    textures.clear();
    decoded = {};
    stored = 0;
}

// The name must not be in the cache yet, or the bytes of the entry it replaces would stay in
// stored.
void TextureCache::insert(const std::string& fileName, std::shared_ptr<Texture> texture) {
    stored += texture->getStoredBytes();
    peak = std::max(peak, stored);
    textures[fileName] = Entry{std::move(texture), useClock};
}

void TextureCache::erase(std::unordered_map<std::string, Entry>::iterator entry) {
    // Subtracted first, because erasing makes the iterator invalid.
    stored -= entry->second.texture->getStoredBytes();
    textures.erase(entry);
}

void TextureCache::makeRoomFor(std::size_t incoming) {
    // With a budget of 100, 90 stored and 30 incoming, textures go one at a time until at most 70
    // remain.
    while (stored + incoming > budget) {
        auto oldest = textures.end();
        for (auto entry = textures.begin(); entry != textures.end(); ++entry) {
            // Held elsewhere (a sprite shows it), or asked for by the call being served.
            if (entry->second.texture.use_count() > 1 || entry->second.lastUse == useClock) continue;
            if (oldest == textures.end() || entry->second.lastUse < oldest->second.lastUse) oldest = entry;
        }
        // Nothing left may go, so the room can fall short; the caller decides whether to exceed
        // the budget.
        if (oldest == textures.end()) return;
        erase(oldest);
        ++evictions;
    }
}

}  // namespace engine
