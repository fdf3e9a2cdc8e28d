// The two kinds of drawing code, and the commands each writes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lintaro {

// Named after the window's captions for them.
enum class DrawingMode : std::uint8_t { kVextal, kVextal3D };

enum class SegmentKind : std::uint8_t { kLine, kLine2D, kLine3D };

// The kinds of command `mode` writes, in the order reports name them:
// kVextal {kLine}, kVextal3D {kLine2D, kLine3D}.
std::span<const SegmentKind> CommandKinds(DrawingMode mode);
// The command's word: "LINE", "LINE2D", "LINE3D".
std::string_view CommandName(SegmentKind kind);

}  // namespace lintaro
