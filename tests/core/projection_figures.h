// The figures scripts/make-projection-figures.sh records with the projection
// library's tools beside a projection fixture, <stem>.expected.<projection>.tsv,
// and the check of points drawn against them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/conversion.h"

namespace lintaro::testing_support {

// The drawing's points may lie this far from the library's figures.
inline constexpr double kMillimetre = 1e-3;

// One record of the fixture: its line, and its x, y and height in metres,
// or nothing when it holds no point in degrees.
struct ProjectionFigure {
  std::uint64_t line = 0;
  std::optional<std::array<double, 2>> plane;
  std::optional<double> height;
};

inline std::vector<ProjectionFigure> ReadProjectionFigures(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot open " << path;
  std::vector<ProjectionFigure> figures;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    fields.imbue(std::locale::classic());
    ProjectionFigure figure;
    fields >> figure.line;
    if (line.find("not degrees") != std::string::npos) {
      figures.push_back(figure);
      continue;
    }
    std::array<double, 2> plane{};
    fields >> plane[0] >> plane[1];
    EXPECT_TRUE(fields) << line;
    figure.plane = plane;
    double height = 0;
    if (fields >> height) figure.height = height;
    figures.push_back(figure);
  }
  return figures;
}

// The lines of the records that hold no point in degrees.
inline std::vector<std::uint64_t> NotDegreesLines(const std::vector<ProjectionFigure>& figures) {
  std::vector<std::uint64_t> lines;
  for (const ProjectionFigure& figure : figures) {
    if (!figure.plane) lines.push_back(figure.line);
  }
  return lines;
}

// The points the polylines of `segments` pass through, in order.
inline std::vector<std::array<double, 3>> PolylinePoints(const std::vector<Segment>& segments) {
  std::vector<std::array<double, 3>> points;
  for (const Segment& segment : segments) {
    if (segment.starts_polyline) points.push_back(segment.from);
    points.push_back(segment.to);
  }
  return points;
}

// `points`, in order, are the figures' points in degrees, within a
// millimetre; with `heights`, each height the figure's as the file gives it.
inline void ExpectFigures(const std::vector<std::array<double, 3>>& points,
                          const std::vector<ProjectionFigure>& figures, bool heights) {
  std::vector<const ProjectionFigure*> drawn;
  for (const ProjectionFigure& figure : figures) {
    if (figure.plane) drawn.push_back(&figure);
  }
  ASSERT_EQ(points.size(), drawn.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(drawn[i]->line));
    EXPECT_NEAR(points[i][0], (*drawn[i]->plane)[0], kMillimetre);
    EXPECT_NEAR(points[i][1], (*drawn[i]->plane)[1], kMillimetre);
    if (heights) {
      EXPECT_EQ(points[i][2], drawn[i]->height.value_or(0));
    }
  }
}

}  // namespace lintaro::testing_support
