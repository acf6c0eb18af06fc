#pragma once

namespace tracing {

// The guide hand's picture, "hand.png": a glove pointing up and to the left. The letter screens
// hold it by the tip of its pointing finger, so that the tip, not the middle of the glove, runs
// along the guide paths; the content generator draws the tip here. In pixels of the picture,
// from its top-left corner.
inline constexpr float kHandFingertipX = 8.0f;
inline constexpr float kHandFingertipY = 7.0f;

}  // namespace tracing
