// The points of a SIMA file's parcels, handed to the drawing modes: each
// parcel's polyline (DrawSima) point after point, a break after each, so
// that a parcel is joined to no other. A point's cells are its A01 record's
// X and Y fields, in the order of the axes, and its H field when it holds a
// number; they are read as every field is, so that the same text gives the
// same number text.
//
// With the default axes (x = Y, y = X), in the mode kVextal3D:
//   A01, 1,K-1, -39500.125, 60280.250, 12.350,   kPoint {"60280.250", "-39500.125", "12.350"}
//   A01, 2,K-2, -39500.375, 60300.500,,          kPoint {"60300.500", "-39500.375"}
//   A01, 3,K-3, -39520.625, 60300.750,,          kPoint {"60300.750", "-39520.625"}
//   D00, 1,3-12,  B01 K-1, B01 K-2, B01 K-3      kPoint {"60280.250", "-39500.125", "12.350"}
//                                                kBreak
// writes three commands: LINE3D, LINE2D and LINE3D back to K-1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "input_encoding.h"
#include "line_reader.h"
#include "point_source.h"
#include "sima.h"

namespace lintaro {

class SimaPoints final : public PointSource {
 public:
  // Reads the records of `lines` on the first Next, each line turned from
  // UTF-8 first when `utf8` is given. `line` is where the line being read,
  // and then the line of the B01 record of the point handed on, is kept:
  // it must outlive the source, so that a stop thrown while the file is
  // read is told at its line.
  SimaPoints(LineReader& lines, Utf8Lines* utf8, SimaAxes axes, std::uint64_t& line)
      : lines_(lines), utf8_(utf8), axes_(axes), line_(line) {}

  // As PointSource::Next; the first call reads the whole file, and puts
  // what it read in the report's SimaReading (which the conversion sets, with
  // its axes, before the reading, so that a stop during it is still told as
  // a SIMA reading).
  Step Next(ConversionReport& report, PointCells& point) override;
  std::uint64_t Line() const override { return line_; }

 private:
  LineReader& lines_;
  Utf8Lines* utf8_;
  SimaAxes axes_;
  std::uint64_t& line_;
  bool read_ = false;
  SimaData data_;
  SimaDrawing drawing_;
  std::size_t polyline_ = 0;  // the polyline being handed on
  std::size_t point_ = 0;     // its next point
};

}  // namespace lintaro
