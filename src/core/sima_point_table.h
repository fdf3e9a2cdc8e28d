// The points of a SIMA file as the drawing needs them, in a compact table
// keyed by point number: each A01 record's number and name, and the number
// characters of its coordinates, kept as text and read only where a block
// draws the point.
//
// Memory: each point takes its number and name, its coordinates' number
// characters at two a byte, a few bytes of lengths, and 8 bytes a slot of
// the index by number, which is kept between 3/8 and 3/4 full; the index by
// name is made only once a reference's number finds no point. On the files
// of bench/generate_sima.awk the whole conversion takes 39 to 53 bytes a
// point (docs/sima.md, "Memory and time").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

// A point's coordinates: the number characters (FilterNumberChars) of its
// X and Y fields when both hold a number, and of its H field when it does.
struct SimaCoordinates {
  bool located = false;
  std::string_view x;
  std::string_view y;
  std::optional<std::string_view> h;
};

class SimaPointTable {
 public:
  // Where a point's record stands in the table; the same point gives the
  // same id.
  using Id = std::uint64_t;

  struct Added {
    Id id = 0;
    // The first point given with this number, when one was given before: the
    // one a reference by number finds.
    std::optional<Id> first;
  };

  // A point as it was added, its coordinates unpacked into `texts`, which
  // they point into until the next Get with the same texts.
  struct Point {
    SimaCoordinates coordinates;
    std::uint64_t line = 0;  // of its A01 record, for a point without coordinates; else 0
  };
  struct Texts {
    std::string x;
    std::string y;
    std::string h;
  };

  SimaPointTable();
  ~SimaPointTable();
  SimaPointTable(const SimaPointTable&) = delete;
  SimaPointTable& operator=(const SimaPointTable&) = delete;

  // Adds the point of an A01 record; `line` is kept for a point without
  // coordinates only. The coordinates' texts hold number characters alone.
  // Throws std::bad_alloc.
  Added Add(std::string_view number, std::string_view name, const SimaCoordinates& coordinates, std::uint64_t line);

  // The point a reference finds: the first point added with its number, or,
  // where no point has the number (or it is empty), the first with its
  // name. Empty texts find nothing. Throws std::bad_alloc (the index by
  // name is made on the first look by name).
  std::optional<Id> Find(std::string_view number, std::string_view name);

  Point Get(Id id, Texts& texts) const;

  // Nothing when the point has coordinates; else the line of its A01
  // record.
  std::optional<std::uint64_t> LineWithoutCoordinates(Id id) const;

 private:
  class Index;
  struct Record;

  Record Decode(Id id) const;
  const std::uint8_t* At(Id id) const;
  void IndexNames();

  // The records one after another in chunks that never move, so that the
  // table grows without copying what it holds.
  std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
  std::vector<std::size_t> chunk_used_;
  std::size_t chunk_room_ = 0;  // bytes left in the last chunk
  std::unique_ptr<Index> by_number_;
  std::unique_ptr<Index> by_name_;  // once a reference is looked up by name
};

}  // namespace lintaro
