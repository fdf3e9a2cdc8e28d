// How a file is read: one closed choice, settled once against the file's
// first bytes by Settle, the one function that decides which reader runs.
//
//   layout                          the reader that runs
//   ByLines                         the line rules: the count of a line's
//                                   numbers decides point or segment
//   ByColumns {choice, separator,   every record a point, from chosen cells
//              decimal}             that hold number texts (number_cell.h)
//   AsSima {axes}                   the SIMA records (sima.h)
//   Detected {axes}                 as SIMA when the first record looks like
//                                   one (LooksLikeSima), else by its lines
//
// The skips are what the user says of the file (its first line is a
// heading, its first field a label); each reader takes those it has a place
// for, and the rest are settled as not applied:
//
//   reader    first line               first column
//   lines     read and discarded       coordinates from the second field
//   columns   the heading, passed over not applied: columns count from the first cell
//   SIMA      not applied              not applied: the records say what each field holds
//
// The command line refuses a skip that no file could give a place
// (SkipsTaken with the reader its flags name); the window lets the user tick
// them whatever the settings, and its report says which were passed over.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "cells.h"
#include "input_encoding.h"
#include "number_cell.h"
#include "sima.h"

namespace lintaro {

struct LineSkips {
  bool first_line = false;    // the first line is read and discarded
  bool first_column = false;  // the coordinates start at the second field

  bool Any() const { return first_line || first_column; }
  friend bool operator==(const LineSkips&, const LineSkips&) = default;
};

struct ByLines {};

struct ByColumns {
  ColumnChoice choice = {};
  // What the records are cut at; nothing: found from the file's first lines
  // (DetectCellSeparator).
  std::optional<CellSeparator> separator = std::nullopt;
  // The decimal mark of the chosen cells' numbers; a comma only where the
  // cells are not cut at commas, or are quoted.
  DecimalMark decimal = DecimalMark::kPoint;
};

struct AsSima {
  SimaAxes axes = SimaAxes::kYX;
};

struct Detected {
  SimaAxes axes = SimaAxes::kYX;  // when it is read as SIMA
};

using Layout = std::variant<ByLines, ByColumns, AsSima, Detected>;

struct Reading {
  Layout layout = ByLines{};
  LineSkips skips = {};
};

enum class Reader : std::uint8_t { kLines, kColumns, kSima };

// The skips `reader` takes of those asked for: by its lines both, by columns
// the first line, as SIMA none.
LineSkips SkipsTaken(Reader reader, const LineSkips& asked);

// What the settling found, as the conversion's report keeps it.
struct SettledReading {
  InputReading input = {};  // the encoding, resolved once from the first bytes
  // Detected chose the reader from the file's first record.
  bool reader_detected = false;
  // Read by its lines or by columns, though its first record looks like
  // SIMA's.
  bool looks_like_sima = false;
  // Skips asked for that the reader has no place for.
  LineSkips not_applied = {};
};

struct Settlement {
  Reader reader = Reader::kLines;
  LineSkips skips = {};  // those the reader takes
  SettledReading settled = {};
};

// The one rule of which reader runs: the layout's own, and for Detected
// SIMA when LooksLikeSima(first_bytes), else the lines. The encoding is
// `encoding` resolved against the same bytes (ReadingOf).
//   {ByLines, skips {1, 1}}, "1,2"         -> kLines, skips {1, 1}
//   {ByColumns, skips {1, 1}}, "x,y"       -> kColumns, skips {1, 0}, not applied {0, 1}
//   {AsSima, skips {1, 0}}, "G00,04,"      -> kSima, not applied {1, 0}
//   {Detected, skips {0, 1}}, "G00,04,"    -> kSima, detected, not applied {0, 1}
//   {Detected}, "1,2"                      -> kLines, detected
//   {ByLines}, "G00,04,"                   -> kLines, looks_like_sima
//   {ByColumns}, "G00,04,"                 -> kColumns, looks_like_sima
Settlement Settle(const Reading& reading, InputEncoding encoding, std::string_view first_bytes);

}  // namespace lintaro
