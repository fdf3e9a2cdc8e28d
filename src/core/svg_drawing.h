// The plan view of a conversion's segments as an SVG 1.1 picture of a fixed
// size, fitted with a margin (see plan_view.h for what is drawn and how).
// The picture is written in its own pixels, y downwards, its view box the
// picture itself: the plan view is applied as the numbers are written, to a
// thousandth of a pixel. Coordinates far from the origin (4320978.61 for a
// drawing a metre wide) would otherwise carry more digits than a renderer
// that reads single precision keeps, and it would draw them blurred into
// steps or not at all.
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

// Hands the picture to `sink` in pieces, in order. A `caption` that is not
// empty follows the picture's title after "; ", as the projection of the
// points is told ("projected to JGD2011 zone IX, x = Y east, y = X north,
// metres"); it is UTF-8 text without markup.
void WriteSvgDrawing(std::span<const Segment> segments, const std::function<void(std::string_view)>& sink,
                     std::string_view caption = {});

}  // namespace lintaro
