// The reading by columns: the points of a file whose coordinates stand in
// chosen cells of its records (ByColumns in reading.h).
//
// A record is a point when its chosen X and Y cells are number cells
// (number_cell.h), and its Z cell, when chosen, a number cell or empty: a
// point without a height then, drawn as a two-number line is. Any other
// record is passed over and counted: one whose chosen cell holds more than
// a number (a time stamp, S2}, 12.5m) as no coordinate, after the first
// record; one between two points of a polyline as a point the outline is
// joined past.
//
// With the columns 3,2,4 (x = easting, y = northing, z = elevation):
//   1,412305.118,1288410.502,52.37,TOP WALL  -> point (1288410.502, 412305.118, 52.37)
//   (a blank line)                           -> break
//   2,412311.5,1288402.25,,KERB              -> point (1288402.25, 412311.5), without a height
//   3,412318.0                               -> ignored: it lacks the easting cell
//   4,412320.1,1288399.9m,52.1,KERB          -> ignored: the easting holds more than a number
//   NaN,NaN,NaN                              -> break with the NaN breaks, else ignored
// With a line-id column, each point carries its cell (empty when the record
// lacks it) for the conversion to compare.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "cells.h"
#include "conversion_report.h"
#include "line_reader.h"
#include "point_source.h"
#include "reading.h"
#include "record_reader.h"

namespace lintaro {

class ColumnPoints final : public PointSource {
 public:
  // Reads the lines of `lines` with the columns and separator of
  // `columns`, each line turned from UTF-8 first when `utf8` is given,
  // passing over the first record when `skip_first`; a record of more than
  // `max_record_bytes` stops the reading (0: no limit). With
  // `break_at_nan`, a record whose coordinates' cells are NaN (IsNanField;
  // the z cell also when empty or missing) is a break. Both `lines` and
  // `utf8` must outlive the source. Throws nothing until Next.
  ColumnPoints(LineReader& lines, const ByColumns& columns, bool skip_first, Utf8Lines* utf8,
               std::size_t max_record_bytes, bool break_at_nan = false);

  // As PointSource::Next, counting into the report's ColumnsReport and the
  // NaN records into its nan_lines. The first record names the columns when
  // they are given by name (the line-id column too), and throws
  // HeadingNameError when it holds no such name; it is then passed over, as
  // it is with `skip_first`.
  Step Next(ConversionReport& report, PointCells& point) override;
  std::uint64_t Line() const override { return records_.Line(); }

 private:
  RecordReader records_;
  const ColumnChoice& choice_;
  const std::optional<ColumnRef>& line_id_;
  DecimalMark decimal_;
  bool skip_first_;
  bool break_at_nan_;
  bool started_ = false;
  bool first_done_ = false;
  std::optional<ColumnNumbers> columns_;
  std::optional<std::size_t> line_id_column_;
  std::array<std::string, 3> scratch_;  // the cells' number texts, where they had to change
  bool in_polyline_ = false;            // a point was given since the last break
  LinesFound passed_over_;              // records passed over since the last point
};

}  // namespace lintaro
