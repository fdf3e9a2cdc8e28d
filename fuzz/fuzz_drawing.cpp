// What is drawn of the points and where polylines end, on arbitrary file
// contents: no crash, no leak, the output within its capacity, every line
// after the header a well-formed command of its mode; drawn as lines, the
// conversion equals the default one wherever the file holds no line the
// breaks asked for would take; every mark's two segments cross at a point,
// joined to nothing; every polyline closed by the drawing ends where it
// began; the report's polylines and marks agree with the segments handed
// out.
//
// The first input byte chooses the mode, the drawing, the breaks, the skips,
// the marks' width (from the box of the points, or given) and whether the
// points are degrees drawn in metres (zone IX, or utm:auto with the small
// output); the rest is the file, held in memory.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/output_area.h"
#include "core/plan_view.h"
#include "fuzz_support.h"

namespace {

using lintaro::fuzz::Check;
using lintaro::fuzz::IsCommand;
using lintaro::fuzz::MemoryFile;
using lintaro::fuzz::OutputLines;

// Whether some line of `contents` begins with '>' or '#', or holds "nan"
// in any case: a line the breaks may take.
bool MayBreak(std::string_view contents) {
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const char c = contents[i];
    if (c == '>' || c == '#') return true;
    if ((c == 'n' || c == 'N') && i + 2 < contents.size() && (contents[i + 1] | 0x20) == 'a' &&
        (contents[i + 2] | 0x20) == 'n') {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view contents(reinterpret_cast<const char*>(data + 1), size - 1);
  lintaro::ConversionOptions options;
  options.mode = choice & 1 ? lintaro::DrawingMode::kVextal : lintaro::DrawingMode::kVextal3D;
  constexpr std::array<lintaro::Drawing, 4> kDrawings = {lintaro::Drawing::kLines, lintaro::Drawing::kMarks,
                                                         lintaro::Drawing::kClosed, lintaro::Drawing::kMarks};
  options.reading.drawing = kDrawings[(choice >> 1) & 3];
  options.reading.breaks = {static_cast<bool>(choice & 8), static_cast<bool>(choice & 16)};
  options.reading.skips = {false, static_cast<bool>(choice & 32)};
  if ((choice >> 1 & 3) == 3) options.reading.mark_size = 0.25;
  if (choice & 128) {
    options.reading.projection = choice & 64 ? lintaro::Projection{lintaro::Projection::Kind::kUtmAuto, 0, false}
                                             : lintaro::Projection{lintaro::Projection::Kind::kJgd2011, 9, false};
  }
  lintaro::SegmentList segments;
  options.observer = &segments;
  const std::size_t capacity = choice & 64 ? 200 : lintaro::OutputArea::kDefaultCapacity;

  lintaro::OutputArea output(capacity);
  lintaro::ConversionResult result;
  lintaro::OutputArea plain_output(capacity);
  {
    const MemoryFile file(contents);
    result = lintaro::Convert(file.Path(), options, output);
    if (options.reading.drawing == lintaro::Drawing::kLines && !MayBreak(contents) &&
        options.reading.projection.kind == lintaro::Projection::Kind::kNone) {
      lintaro::ConversionOptions plain = options;
      plain.reading.breaks = {};
      plain.observer = nullptr;
      lintaro::Convert(file.Path(), plain, plain_output);
      Check(output.Text() == plain_output.Text());
    }
  }
  Check(output.Size() <= capacity);
  const std::size_t header = options.mode == lintaro::DrawingMode::kVextal ? 1 : 3;
  const std::vector<std::string_view> lines = OutputLines(output.Text());
  for (std::size_t i = header; i < lines.size(); ++i) Check(IsCommand(lines[i], options.mode));
  const std::vector<lintaro::Segment>& drawn = segments.Segments();
  Check(drawn.size() == (lines.size() > header ? lines.size() - header : 0));

  const lintaro::DrawingReport& report = result.report.drawing;
  std::uint64_t polylines = 0;
  std::uint64_t mark_segments = 0;
  std::uint64_t ending_where_they_began = 0;
  const lintaro::Segment* first = nullptr;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const lintaro::Segment& segment = drawn[i];
    if (segment.mark) {
      // Across or up, through the point halfway.
      ++mark_segments;
      Check(segment.starts_polyline);
      Check(segment.from[1] == segment.to[1] || segment.from[0] == segment.to[0]);
      Check(segment.from[2] == segment.to[2]);
      continue;
    }
    if (segment.starts_polyline) {
      ++polylines;
      first = &segment;
    } else {
      // A point left out for its zero length moves the current point within
      // the tolerance of where the last segment ended.
      Check(first != nullptr);
      Check(result.report.zero_length_segments != 0 || drawn[i - 1].to == segment.from);
    }
    const bool last = i + 1 == drawn.size() || drawn[i + 1].starts_polyline || drawn[i + 1].mark;
    if (last && first != &segment && segment.to[0] == first->from[0] && segment.to[1] == first->from[1]) {
      ++ending_where_they_began;
    }
  }
  Check(report.polylines == polylines);
  Check(mark_segments <= 2 * report.marks);
  if (options.reading.drawing != lintaro::Drawing::kMarks) Check(mark_segments == 0);
  if (options.reading.drawing != lintaro::Drawing::kClosed) Check(report.closed_polylines == 0);
  // A point left out for its zero length may stand within the tolerance of
  // where its polyline's first segment starts, and the closing segment go
  // back to it.
  if (result.Completed() && result.report.zero_length_segments == 0) {
    Check(report.closed_polylines <= ending_where_they_began);
  }
  return 0;
}
