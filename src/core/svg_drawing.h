// The plan view of a conversion's segments as an SVG 1.1 picture of a fixed
// size, fitted with a margin (see plan_view.h for what is drawn and how).
// The coordinates are the segments' own doubles, written in the shortest
// form that reads back to the same double; a group's scale(1,-1) turns y up.
// Segments with an infinite coordinate cannot be drawn: a comment in the
// picture says how many were left out.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "conversion.h"

namespace lintaro {

inline constexpr int kSvgWidth = 800;
inline constexpr int kSvgHeight = 600;

// Hands the picture to `sink` in pieces, in order.
void WriteSvgDrawing(std::span<const Segment> segments, const std::function<void(std::string_view)>& sink);

}  // namespace lintaro
