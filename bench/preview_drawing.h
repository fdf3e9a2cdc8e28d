// The drawing both windows' preview benchmarks redraw: 50,000 segments such
// as a full output area holds, polylines of 100 points wandering over the
// plane, every fourth one with heights, converted from a file as the window
// converts one.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/conversion.h"
#include "core/output_area.h"
#include "core/plan_view.h"
#include "window/conversion_summary.h"

namespace lintaro::bench {

inline constexpr int kPreviewSegments = 50000;

// Writes the points into `folder`/drawing.csv and converts them; aborts if
// the drawing is not what it should be, so that nothing else is timed.
inline std::shared_ptr<const window::ConversionSummary> PreviewDrawing(const std::filesystem::path& folder) {
  constexpr int kPointsPerPolyline = 100;
  std::string lines;
  const auto number = [&lines](double value, int decimals) {
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
    lines.append(digits, end);
  };
  double x = 0, y = 0;
  std::uint32_t random = 12345;
  for (int polyline = 0; polyline < kPreviewSegments / (kPointsPerPolyline - 1) + 1; ++polyline) {
    for (int i = 0; i < kPointsPerPolyline; ++i) {
      random = random * 1664525u + 1013904223u;
      x += static_cast<double>(random >> 16) / 65536.0 * 20 - 10;
      random = random * 1664525u + 1013904223u;
      y += static_cast<double>(random >> 16) / 65536.0 * 20 - 10;
      number(x, 3);
      lines += ',';
      number(y, 3);
      if (polyline % 4 == 3) {
        lines += ',';
        number(i * 0.5, 1);
      }
      lines += '\n';
    }
    lines += '\n';
  }
  const std::filesystem::path path = folder / "drawing.csv";
  {
    std::ofstream file(path, std::ios::binary);
    file << lines;
    if (!file.flush()) std::abort();
  }

  SegmentList segments;
  ConversionOptions options;
  options.observer = &segments;
  OutputArea output(OutputArea::kUnbounded);
  auto summary = std::make_shared<window::ConversionSummary>();
  const std::u8string utf8 = path.u8string();
  summary->result = ConvertLines3D(std::string(utf8.begin(), utf8.end()), options, output);
  summary->segments = segments.TakeSegments();
  if (!summary->result.Completed() || summary->segments.size() < kPreviewSegments) std::abort();
  summary->segments.resize(kPreviewSegments);
  return summary;
}

}  // namespace lintaro::bench
