#include "engine/render/frame_record.h"

#include <algorithm>

namespace engine {
namespace {

// Exact: a corner moved by the least float may change a pixel.
bool sameCorner(const QuadVertex& a, const QuadVertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.texCoord.x == b.texCoord.x &&
           a.texCoord.y == b.texCoord.y && a.color == b.color;
}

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
    const auto mine =
        std::mismatch(quads.rbegin(), quads.rend() - static_cast<std::ptrdiff_t>(lead), other.quads.rbegin(),
                      other.quads.rend() - static_cast<std::ptrdiff_t>(lead), sameQuad)
            .first;
    return static_cast<std::size_t>(mine - quads.rbegin());
}

}  // namespace engine
