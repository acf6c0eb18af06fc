#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/picture_header.h"
#include "engine/core/picture_trim.h"
#include "engine/render/quad_raster.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

struct DecodedPicture;
class PictureLoader;
class RendererHandle;

// A picture on the renderer. Shared between the cache and the sprites that show it; a texture
// outliving the renderer is harmless (its pixels went with the renderer).
//
// A picture loaded from a file may store only the part of it inside its transparent border
// (see trimmedArea). Everything else still sees the whole picture: its size, its texture
// coordinates and the sprites that show it; the renderer draws only the stored part, which is
// all that shows.
class Texture {
  public:
    // pixelsWide x pixelsHigh is the whole picture; texture holds its stored part. An opaque
    // texture has no transparent pixel.
    Texture(SDL_Texture* texture, int pixelsWide, int pixelsHigh, PixelRect stored, bool opaque,
            std::string fileName, std::weak_ptr<RendererHandle> rendererHandle);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Makes a texture of a surface's pixels (the surface stays the caller's); null on failure.
    // fileName is what the texture reports as its file (may be empty for generated pictures).
    static std::shared_ptr<Texture> createFromSurface(SDL_Surface* surface, std::string fileName = {});
    // A decoded picture's texture, storing only the `kept` part of the surface when there is one;
    // opaque when the picture has no see-through pixel.
    static std::shared_ptr<Texture> createStoring(SDL_Surface* surface, const std::optional<PixelRect>& kept,
                                                  bool opaque, std::string fileName);
    // Makes a texture of RGBA bytes, rows from the top; null on failure.
    static std::shared_ptr<Texture> createFromPixels(const unsigned char* rgba, int width, int height,
                                                     std::string fileName = {});

    // The whole picture's size, its transparent border included.
    int getPixelsWide() const { return pixelsWide; }
    int getPixelsHigh() const { return pixelsHigh; }
    // The part of the picture the renderer holds, in pixels from its top left.
    const PixelRect& getStoredRect() const { return stored; }
    bool isTrimmed() const { return stored != PixelRect{0, 0, pixelsWide, pixelsHigh}; }
    // A picture without an alpha channel: drawn at full opacity it covers what lies under it.
    bool isOpaque() const { return opaque; }
    // What the stored pixels take, four bytes a pixel on the renderer and as many again for the
    // pixels held on the CPU.
    std::size_t getStoredBytes() const {
        return (static_cast<std::size_t>(stored.area()) + heldPixels.size()) * 4;
    }
    // The stored pixels kept on the CPU as well (ARGB8888, rows from the top, the stored rect's
    // size), for the renderer to draw the picture turned itself; empty for large pictures and on
    // renderers that do not (see Renderer::drawsPicturesItself).
    const std::vector<std::uint32_t>& getHeldPixels() const { return heldPixels; }
    // The outline of the held pixels that show, when it cuts the corners of their box (see
    // contentOutlineOf); nothing for a picture whose pixels are not held.
    const std::optional<ContentOutline>& getContentOutline() const { return outline; }
    // Whether the renderer's own loops may read the stored pixels in place instead: a picture too
    // large to hold, with an alpha channel, on a renderer that draws pictures itself is a
    // streaming texture, whose pixels on SDL's software renderer are a picture in memory. They
    // are read between lockPixels (nothing when they cannot be) and unlockPixels.
    bool readsInPlace() const { return inPlace; }
    std::optional<HeldPixels> lockPixels() const;
    void unlockPixels() const;
    // Whether a picture storing pixelsWide x pixelsHigh pixels made now holds them on the CPU too:
    // a small one, on a renderer that draws turned pictures itself.
    static bool holdsPixelsOf(int storedWide, int storedHigh);
    // What a picture storing these pixels takes (getStoredBytes), once it is a texture.
    static std::size_t bytesOnceMade(int storedWide, int storedHigh);
    static constexpr int kLargestHeldSide = 256;
    // The size in points (pixels divided by the director's content scale factor).
    Size getContentSize() const;
    // The picture file it was loaded from, as it was asked for ("btn_back.png").
    const std::string& getFileName() const { return fileName; }
    SDL_Texture* getSdlTexture() const { return texture; }
    // A number no other texture of the process had. Frames tell pictures apart by it: a new
    // texture may take the memory of a freed one.
    std::uint64_t getSerial() const { return serial; }

  private:
    SDL_Texture* texture;
    int pixelsWide;
    int pixelsHigh;
    PixelRect stored;
    bool opaque;
    std::string fileName;
    std::weak_ptr<RendererHandle> owner;
    std::uint64_t serial;
    std::vector<std::uint32_t> heldPixels;
    std::optional<ContentOutline> outline;
    bool inPlace = false;

    void holdPixels(std::vector<std::uint32_t> pixels);
};

// Pictures loaded from files, one texture per file name, trimmed of their transparent borders.
//
// The cache holds at most its budget of stored bytes where it can: before it loads more pictures
// it lets go of those that nothing shows any longer (no sprite, label or particle system holds
// them), least recently asked for first. Pictures in use are never let go, so a screen that needs
// more than the budget gets it, and the cache stays above the budget until they are unused.
class TextureCache {
  public:
    // Holds the pictures of the menus and of the last dozen or so tracing screens: going back to
    // a screen seen recently stays a warm build, and a long play of every screen stays far from a
    // tablet's memory limits (all 72 tracing screens hold 114 MiB).
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{48} << 20;

    // What the cache has handed to the decoder since it was last emptied.
    struct DecodeTally {
        std::uint64_t files = 0;   // files read, whether or not they decoded
        std::uint64_t pixels = 0;  // pixels of the pictures that decoded
    };

    // The cached texture, or the picture loaded through the resource resolver; null (and one
    // log line) when the file is missing or unreadable. Asking counts as a use. A picture that
    // failed is not tried again (nor reported again) until it is removed from the cache, so
    // drawing it every frame costs nothing more; letting pictures go to keep to the budget never
    // forgets a failure.
    std::shared_ptr<Texture> addImage(const std::string& fileName);
    // Loads all the pictures not cached yet, their files read side by side on several threads
    // (the textures are made on this one): a screen asks for its pictures together before it
    // builds. A missing or unreadable file is logged as addImage logs it.
    // While pictures arrive over frames (ArrivalOverFrames), those that can be awaited are
    // queued instead of read.
    void addImages(const std::vector<std::string>& fileNames);
    // Queues the pictures not cached, failed or queued yet to be decoded on a worker thread: the
    // pictures of the screens the running one may open. They become textures at the frames that
    // follow, as far as the budget can let go of unused pictures for them: loading ahead never
    // takes the cache over its budget (a picture that does not fit is dropped, and read when a
    // screen asks for it). A screen that asks for a picture before the worker got to it reads
    // it itself, or waits for the worker when it is reading it.
    void loadAhead(const std::vector<std::string>& fileNames);
    // Makes textures of what the worker decoded, about kLoadAheadBytesPerFrame a call, so that
    // no frame stalls on it. The director calls it at the start of every frame.
    void takeLoadedAhead();
    static constexpr std::size_t kLoadAheadBytesPerFrame = std::size_t{2} << 20;
    // Whether takeLoadedAhead first waits for the worker to finish what is queued, and takes all
    // of it: headless runs do, so that a script or a test loads the same pictures at the same
    // frames at every run (a held worker is not waited for).
    void setLoadingAheadInStep(bool inStep) { loadsAheadInStep = inStep; }
    // The worker that decodes ahead; made on first use, behind the main thread unless the frames
    // wait for it.
    PictureLoader& getLoader();

    // While one lives, a screen being built behind a fade takes the pictures that are not cached
    // yet as they come: the black covers them while the worker decodes them, and the frame of the
    // tap only builds nodes. Sprites made meanwhile wait for their pictures (see await).
    class ArrivalOverFrames {
      public:
        explicit ArrivalOverFrames(TextureCache& of) : cache(of), before(of.arrivesOverFrames) {
            cache.arrivesOverFrames = true;
        }
        ~ArrivalOverFrames() { cache.arrivesOverFrames = before; }
        ArrivalOverFrames(const ArrivalOverFrames&) = delete;
        ArrivalOverFrames& operator=(const ArrivalOverFrames&) = delete;

      private:
        TextureCache& cache;
        bool before;
    };
    // While pictures arrive over frames: queues the picture for the worker unless it is queued,
    // and gives its sides, so that a sprite can stand in its place and show it when it comes.
    // Pictures awaited are made into textures even over the budget, as a screen's pictures are.
    // Nothing when the picture is to be read now: cached, failed, not found, a header that does
    // not give usable sides (reading it says what is wrong), or pictures not arriving over frames.
    std::optional<PictureSides> await(const std::string& fileName);
    // The picture is queued or being decoded for the worker and not yet a texture.
    bool isOnItsWay(const std::string& fileName) const;
    // Some awaited picture is still on its way: frames must go on until it comes.
    bool isAwaitingPictures() const;
    // The cached texture, or null (a look that is no use: it does not make the picture recent).
    std::shared_ptr<Texture> getTextureForKey(const std::string& fileName) const;
    // Also forgets that the picture failed, so that the next request tries the file again.
    void removeTextureForKey(const std::string& fileName);
    // Empties the cache and drops what the worker decodes ahead.
    void removeAllTextures();
    // Lets go of every texture for a new renderer (a texture belongs to one) and keeps what the
    // worker decodes ahead (and what sprites await of it) and the files that failed: pixels and
    // files belong to no renderer, so the first screen's pictures decode while the window is made.
    void removeTexturesOfRenderer();
    bool hasFailed(const std::string& fileName) const { return failed.contains(fileName); }
    const DecodeTally& getDecodeTally() const { return decoded; }

    // Whether pictures loaded from now on are trimmed (on by default; turned off to compare
    // with whole pictures).
    void setTrimming(bool on) { trimming = on; }
    bool isTrimming() const { return trimming; }

    void setBudget(std::size_t bytes) { budget = bytes; }
    std::size_t getBudget() const { return budget; }
    // What the cached pictures take on the renderer, now and at most since the last reset.
    std::size_t getStoredBytes() const { return stored; }
    std::size_t getPeakStoredBytes() const { return peak; }
    void resetPeak() { peak = stored; }
    std::size_t getTextureCount() const { return textures.size(); }
    // Pictures let go of to keep to the budget, since the cache was made.
    std::uint64_t getEvictions() const { return evictions; }

  private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUse = 0;
    };

    // Reads the pictures not cached yet now (what the worker has of them is taken or waited for).
    void readImages(const std::vector<std::string>& fileNames);
    void insert(const std::string& fileName, std::shared_ptr<Texture> texture);
    // The decoded picture as a texture in the cache, or a failure logged; its pixels are freed.
    void makeTexture(const std::string& fileName, DecodedPicture& picture);
    void erase(std::unordered_map<std::string, Entry>::iterator entry);
    // Lets go of unused pictures, least recently used first, until `incoming` more bytes fit in
    // the budget (or nothing more can go). Pictures asked for in the current call stay.
    void makeRoomFor(std::size_t incoming);

    std::unordered_map<std::string, Entry> textures;
    // Pictures that were missing or could not be read or made into textures: they hold nothing
    // on the renderer, so they take nothing of the budget.
    std::unordered_set<std::string> failed;
    DecodeTally decoded;
    std::uint64_t useClock = 0;  // one tick a request, so a screen's pictures share their age
    std::size_t stored = 0;
    std::size_t peak = 0;
    std::size_t budget = kDefaultBudgetBytes;
    std::uint64_t evictions = 0;
    bool trimming = true;
    std::shared_ptr<PictureLoader> loader;
    // Pictures that sprites wait for (see await).
    std::unordered_set<std::string> awaited;
    bool loadsAheadInStep = false;
    bool arrivesOverFrames = false;
};

}  // namespace engine
