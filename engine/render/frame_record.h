#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/picture_trim.h"
#include "engine/render/render_command.h"

namespace engine {

// What a frame's queue draws, as far as its pixels go: each quad's picture (by texture serial, 0
// for a flat colour), corners and blending, in order. Two frames of equal records draw the same
// pixels. A command whose drawing is not known before it runs (a custom command, a render
// target) makes the record unknown, and an unknown record equals none.
class FrameRecord {
  public:
    struct DrawnQuad {
        std::uint64_t picture;
        Quad quad;
        BlendFunc blend;
        std::optional<PixelRect> bounds;  // the pixels it may change, as drawn (none: nothing)
    };

    void clear() {
        quads.clear();
        known = true;
    }
    void addQuad(std::uint64_t picture, const Quad& quad, const BlendFunc& blend,
                 const std::optional<PixelRect>& bounds) {
        quads.push_back({picture, quad, blend, bounds});
    }
    void addUnknown() { known = false; }
    bool isKnown() const { return known; }
    bool drawsTheSameAs(const FrameRecord& other) const;
    // How many quads from the first on both records draw alike; 0 when either is unknown.
    std::size_t sameLeadingQuads(const FrameRecord& other) const;
    // How many quads from the last back both records draw alike, leaving out the first `lead` of
    // either (those counted from the front); 0 when either is unknown.
    std::size_t sameTrailingQuads(const FrameRecord& other, std::size_t lead) const;
    // Pairs the quads from `from` to mineEnd with those of the other record from `from` to
    // theirsEnd that draw alike, in order (a pair never crosses another), so that the quads left
    // unpaired are the ones that changed: minePaired and theirsPaired say which are paired, from
    // `from` on. Greedy, each looking a bounded way ahead: a pair missed only adds to the change.
    void pairInOrder(const FrameRecord& theirs, std::size_t from, std::size_t mineEnd, std::size_t theirsEnd,
                     std::vector<bool>& minePaired, std::vector<bool>& theirsPaired) const;
    std::size_t quadCount() const { return quads.size(); }
    const DrawnQuad& quadAt(std::size_t index) const { return quads[index]; }
    void swap(FrameRecord& other) noexcept {
        quads.swap(other.quads);
        std::swap(known, other.known);
    }

  private:
    // Both keep their room from frame to frame: a steady frame records without allocating.
    std::vector<DrawnQuad> quads;
    bool known = false;
};

}  // namespace engine
