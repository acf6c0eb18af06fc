/*
 * Compares two recorded frames quad by quad, to tell whether they draw alike and, if not, where
 * they differ. The counts of equal quads at the front and at the back leave a changed middle,
 * within which pairInOrder can match the quads that stayed alike. All of these comparisons go
 * through sameQuad, and none changes a record.
 */
#include "engine/render/frame_record.h"

#include <algorithm>

namespace engine {
namespace {

// Exact: a corner moved by the least float may change a pixel.
bool sameCorner(const QuadVertex& a, const QuadVertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.texCoord.x == b.texCoord.x &&
           a.texCoord.y == b.texCoord.y && a.color == b.color;
}

// The bounds are not compared, so quads that draw alike but were recorded with different bounds
// still count as the same.
bool sameQuad(const FrameRecord::DrawnQuad& a, const FrameRecord::DrawnQuad& b) {
    return a.picture == b.picture && a.blend == b.blend &&
           std::equal(a.quad.begin(), a.quad.end(), b.quad.begin(), sameCorner);
}

}  // namespace

bool FrameRecord::drawsTheSameAs(const FrameRecord& other) const {
    if (!known || !other.known || quads.size() != other.quads.size()) return false;
    return std::equal(quads.begin(), quads.end(), other.quads.begin(), sameQuad);
}

std::size_t FrameRecord::sameLeadingQuads(const FrameRecord& other) const {
    if (!known || !other.known) return 0;
    const auto mine =
        std::mismatch(quads.begin(), quads.end(), other.quads.begin(), other.quads.end(), sameQuad).first;
    return static_cast<std::size_t>(mine - quads.begin());
}

std::size_t FrameRecord::sameTrailingQuads(const FrameRecord& other, std::size_t lead) const {
    if (!known || !other.known) return 0;
    const std::size_t most = std::min(quads.size(), other.quads.size());
    if (lead >= most) return 0;
    // Both reversed ranges stop short of the first lead quads, so no quad is counted from both
    // ends: with 5 and 6 quads and a lead of 3, at most 2 are counted here.
    const auto mine =
        std::mismatch(quads.rbegin(), quads.rend() - static_cast<std::ptrdiff_t>(lead), other.quads.rbegin(),
                      other.quads.rend() - static_cast<std::ptrdiff_t>(lead), sameQuad)
            .first;
    return static_cast<std::size_t>(mine - quads.rbegin());
}

void FrameRecord::pairInOrder(const FrameRecord& theirs, std::size_t from, std::size_t mineEnd,
                              std::size_t theirsEnd, std::vector<bool>& minePaired,
                              std::vector<bool>& theirsPaired) const {
    // Keeps the work to at most 64 comparisons for each of this record's quads.
    constexpr std::size_t kLookAhead = 64;
    minePaired.assign(mineEnd > from ? mineEnd - from : 0, false);
    theirsPaired.assign(theirsEnd > from ? theirsEnd - from : 0, false);
    std::size_t next = from;  // their first quad not passed yet
    for (std::size_t i = from; i < mineEnd && next < theirsEnd; ++i) {
        const std::size_t end = std::min(theirsEnd, next + kLookAhead);
        for (std::size_t k = next; k < end; ++k) {
            if (!sameQuad(quads[i], theirs.quads[k])) continue;
            minePaired[i - from] = true;
            theirsPaired[k - from] = true;
            // Moving past the match keeps pairs from crossing. A quad without a match leaves next
            // alone: for A B C against A X C, B finds nothing and C still pairs.
            next = k + 1;
            break;
        }
    }
}

}  // namespace engine
