// What to tell the user after a doubtful conversion: the warnings, the
// reading of the file most likely meant, and the other things to try where
// they apply. The suggestion never changes a conversion: it is worked out
// afterwards, from the file's first bytes (ConversionResult::first_bytes),
// and kept only when a trial conversion of the file's first lines with it
// (HeadOf, converted in memory through ConvertBytes, in the same mode) is
// clean: it completes, draws, and gives no warning at all, so that no
// coordinate is read from text and none is infinite.
//
// The reading proposed, from a look at the first lines (file_look.h):
// - a file that looks like SIMA, read otherwise: as SIMA; when that draws
//   nothing for want of parcels, the columns that join its points;
// - any other file: by columns, at the separator judged on the lines that
//   hold numbers, with a decimal comma where its numbers have one, read as
//   UTF-8 (kAuto) when it looks like UTF-8;
// - the columns by the names of a heading on line 1 (by number where a
//   name could not be given back: one with a comma, a quote or a blank, or
//   found earlier in the heading): x east or longitude, y north or
//   latitude, z the height. The rule of the axes:
//     Easting and Northing (E, N, 東, 北)   x = Easting, y = Northing
//     X and Y, of a Japanese survey heading, one with a cell in two-byte
//     characters beside them (点名,X,Y,標高)     x = Y, y = X: X is north
//     X and Y of any other heading (X,Y,Z,Intensity)   x = X, y = Y
//     Longitude and Latitude                 x = Longitude, y = Latitude
//   of columns that hold numbers, the first pair of the four found;
// - without a heading that names them: the columns of numbers, but for
//   whole numbers rising by one (point numbers), those with fractions
//   first; x and y the first two, swapped when only the second of them
//   goes beyond 90 (a longitude beside a latitude), z the next with
//   fractions when x and y have them.
// A proposal that is the reading the conversion already used is none.
//
// What else to try, where it applies (the tries of Warning):
// - the first line skipped, when line 1 is a heading or a comment and
//   skipping it alone, with the reading used, gives a clean trial;
// - the first column skipped, by the line rules, when it holds names or
//   numbers that rise by one;
// - coordinate columns in general, or others than those chosen, only when
//   no reading was kept and the file is a list of coordinates.
#pragma once

#include <optional>
#include <vector>

#include "conversion.h"
#include "file_look.h"
#include "warnings.h"

namespace lintaro {

struct SuggestedReading {
  // As SIMA, or by columns (by the heading's names or by number), no skip;
  // in the projection the conversion asked for.
  Reading reading;
  InputEncoding input_encoding = InputEncoding::kCp932;  // kAuto for a file that looks like UTF-8
  // By columns: the columns read, 0-based, whether given by name or not,
  // and the heading's cells for them when given by name.
  std::optional<ColumnNumbers> columns;
};

struct Advice {
  Warnings warnings;  // WarningsOf, with the tries that apply
  // The reading proposed, and whether its trial was clean; only a clean one
  // is suggested.
  std::optional<SuggestedReading> proposal;
  bool proposal_clean = false;
  // What to try besides the suggestion, in kTryOrder: the tries of
  // `warnings` and the findings that name what to try, but those the
  // suggestion does itself (reading UTF-8, joining SIMA points with
  // columns).
  std::vector<Warning> tries;
  // What the file looks like, as far as the look at it told.
  FileShape shape = FileShape::kCoordinates;

  const SuggestedReading* Suggestion() const { return proposal_clean ? &*proposal : nullptr; }
};

// After a completed conversion with a warning; nothing for any other.
Advice AdviceOf(const ConversionResult& result);

// The options of a trial of `reading` in `mode`.
ConversionOptions TrialOptions(const SuggestedReading& reading, DrawingMode mode);

}  // namespace lintaro
