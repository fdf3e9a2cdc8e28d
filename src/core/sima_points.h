// The reading of SIMA files by their records, a PointSource: the file is
// read once, line by line; each A01 record's point goes into a compact
// table (sima_point_table.h), and each parcel or continuous line is handed
// to the drawing modes as its D99 or F99 closes it, point after point, a
// break after it, so that its segments are written while the file is read
// and a stop keeps everything drawn before it. A point's cells are its A01
// record's X and Y number characters, in the order of the axes, and its H
// when it holds a number; they are read where the point is drawn, as every
// field is, so that the same text gives the same number text.
//
// With the default axes (x = Y, y = X), in the mode kVextal3D:
//   A01, 1,K-1, -39500.125, 60280.250, 12.350,   (kept)
//   A01, 2,K-2, -39500.375, 60300.500,,          (kept)
//   A01, 3,K-3, -39520.625, 60300.750,,          (kept)
//   D00, 1,3-12,  B01 K-1, B01 K-2, B01 K-3      (their points found)
//   D99,                                         kPoint {"60280.250", "-39500.125", "12.350"}
//                                                kPoint {"60300.500", "-39500.375"}
//                                                kPoint {"60300.750", "-39520.625"}
//                                                kPoint {"60280.250", "-39500.125", "12.350"}
//                                                kBreak
// writes three commands: LINE3D, LINE2D and LINE3D back to K-1.
//
// A parcel's references find the points given before them: the coordinate
// block comes before the parcels in a SIMA file (docs/sima.md, "Drawn as
// the file is read").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "input_encoding.h"
#include "line_reader.h"
#include "point_source.h"
#include "sima.h"
#include "sima_point_table.h"

namespace lintaro {

class SimaPoints final : public PointSource {
 public:
  // Reads the records of `lines`, each line turned from UTF-8 first when
  // `utf8` is given. `line` is where the line being read, and then the line
  // of the B01 record of the point handed on, is kept: it must outlive the
  // source, so that a stop thrown while the file is read is told at its
  // line.
  SimaPoints(LineReader& lines, Utf8Lines* utf8, SimaAxes axes, std::uint64_t& line);

  // As PointSource::Next; counts what it reads in the report's lines_read,
  // blank_lines and SimaReading, which the conversion sets, with its axes,
  // before the first call.
  Step Next(ConversionReport& report, PointCells& point) override;
  std::uint64_t Line() const override { return line_; }

 private:
  // A reference to a point found with coordinates, and the line of its B01
  // record.
  struct Reference {
    SimaPointTable::Id point;
    std::uint64_t line;
  };

  void Take(std::string_view text, std::uint64_t line_number, SimaReading& reading);
  void ReadPoint(std::uint64_t line_number, SimaReading& reading);
  void Open(SimaBlock block, std::uint64_t line_number, SimaReading& reading);
  void Refer(std::uint64_t line_number, SimaReading& reading);
  // Ends the open block, if any, and makes its polyline the one to hand on.
  void Close(SimaReading& reading);
  void Skip(std::string_view code, SimaReading& reading);
  void NoteLater(const std::vector<std::size_t>& stops, std::uint64_t line_number, SimaReading& reading);

  LineReader& lines_;
  Utf8Lines* utf8_;
  SimaAxes axes_;
  std::uint64_t& line_;
  std::uint64_t next_line_ = 1;
  bool ended_ = false;

  SimaPointTable points_;
  // The fields of the record being read: its first six, without padding.
  std::array<std::string_view, 6> fields_;
  std::string scratch_x_;
  std::string scratch_y_;
  std::string scratch_h_;
  SimaPointTable::Texts texts_;
  SimaPointTable::Texts first_texts_;
  bool any_located_ = false;
  bool every_height_ = true;

  // The open block: none, a parcel or a continuous line.
  bool open_ = false;
  SimaBlock block_ = SimaBlock::kParcel;
  std::string block_number_;
  std::string block_name_;
  bool stopped_ = false;  // at a point without coordinates
  std::vector<Reference> references_;

  // The polyline being handed on, and its next point.
  std::vector<Reference> polyline_;
  std::size_t handed_ = 0;
  bool handing_ = false;

  // Stops listed with no A01 record before them, by the number and the
  // name their reference gives: their indices in SimaReading::stops.
  std::unordered_map<std::string, std::vector<std::size_t>> later_by_number_;
  std::unordered_map<std::string, std::vector<std::size_t>> later_by_name_;
};

}  // namespace lintaro
