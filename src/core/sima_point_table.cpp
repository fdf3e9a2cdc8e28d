#include "sima_point_table.h"

#include <algorithm>
#include <functional>
#include <new>

namespace lintaro {
namespace {

// A record: a flags byte, the number and the name each after its length,
// then X and Y packed when the point is located, H packed when it has a
// height, and the line of its A01 record when it is not located. Lengths
// are unsigned LEB128: seven bits a byte, the last byte's top bit clear.
constexpr std::uint8_t kLocated = 1;
constexpr std::uint8_t kHasHeight = 2;

// Records start within the first 2^24 bytes of their chunk: an id is the
// chunk's number above the offset, below 2^40 - 1, so that the index holds
// it + 1 in 40 bits.
constexpr int kOffsetBits = 24;
constexpr std::size_t kChunkBytes = std::size_t{1} << kOffsetBits;
constexpr std::size_t kMaxChunks = (std::size_t{1} << 16) - 1;

std::size_t VarintSize(std::uint64_t value) {
  std::size_t size = 1;
  for (; value >= 0x80; value >>= 7) ++size;
  return size;
}

std::uint8_t* PutVarint(std::uint8_t* out, std::uint64_t value) {
  for (; value >= 0x80; value >>= 7) *out++ = static_cast<std::uint8_t>(value | 0x80);
  *out++ = static_cast<std::uint8_t>(value);
  return out;
}

const std::uint8_t* GetVarint(const std::uint8_t* in, std::uint64_t& value) {
  value = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t byte = *in++;
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return in;
  }
}

// Number characters two to a byte: they are the digits and . + - E e,
// fifteen in all. Packed, the coordinates take about half the room: the
// peak memory of the conversion of the 400 MB file of bench/sima.sh (3.56
// million points) went from 225.6 to 188.6 MB, 62 to 52 bytes a point, its
// time within the spread between runs (measured on 2026-12-17; see
// docs/sima.md, "Memory and time").
constexpr char kNumberChars[] = "0123456789.+-Ee";

std::uint8_t NibbleOf(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  switch (c) {
    case '.':
      return 10;
    case '+':
      return 11;
    case '-':
      return 12;
    case 'E':
      return 13;
    default:
      break;
  }
  return 14;  // 'e'
}

std::size_t PackedSize(std::string_view text) { return VarintSize(text.size()) + (text.size() + 1) / 2; }

std::uint8_t* Pack(std::uint8_t* out, std::string_view text) {
  out = PutVarint(out, text.size());
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const std::uint8_t low = i + 1 < text.size() ? NibbleOf(text[i + 1]) : 0;
    *out++ = static_cast<std::uint8_t>(NibbleOf(text[i]) << 4 | low);
  }
  return out;
}

const std::uint8_t* Unpack(const std::uint8_t* in, std::string& text) {
  std::uint64_t size = 0;
  in = GetVarint(in, size);
  text.resize(static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const std::uint8_t byte = *in++;
    text[i] = kNumberChars[byte >> 4];
    if (i + 1 < text.size()) text[i + 1] = kNumberChars[byte & 0x0F];
  }
  return in;
}

const std::uint8_t* SkipPacked(const std::uint8_t* in) {
  std::uint64_t size = 0;
  in = GetVarint(in, size);
  return in + (size + 1) / 2;
}

std::uint8_t* PutText(std::uint8_t* out, std::string_view text) {
  out = PutVarint(out, text.size());
  return std::copy(text.begin(), text.end(), out);
}

const std::uint8_t* GetText(const std::uint8_t* in, std::string_view& text) {
  std::uint64_t size = 0;
  in = GetVarint(in, size);
  text = std::string_view(reinterpret_cast<const char*>(in), static_cast<std::size_t>(size));
  return in + size;
}

std::uint64_t HashOf(std::string_view key) { return std::hash<std::string_view>()(key); }

}  // namespace

struct SimaPointTable::Record {
  std::uint8_t flags = 0;
  std::string_view number;
  std::string_view name;
  // Packed, where the record has them.
  const std::uint8_t* x = nullptr;
  const std::uint8_t* y = nullptr;
  const std::uint8_t* h = nullptr;
  std::uint64_t line = 0;  // when not located
  const std::uint8_t* end = nullptr;
};

// Open addressing with linear probing, in 256 parts chosen by the hash's
// top byte, so that a part grows by doubling while the others stay: the
// copy a growing table makes is a 256th of the index at a time. A slot holds
// the low 24 bits of its key's hash above the record's id + 1, 0 when
// empty: a part grows, and a probe passes over other keys, without reading
// a record, and a record is read only where those bits match.
class SimaPointTable::Index {
 public:
  // `key_of(id)` is the key of the record at `id`.
  template <class KeyOf>
  std::optional<Id> Find(std::string_view key, std::uint64_t hash, const KeyOf& key_of) const {
    const Part& part = parts_[hash >> 56];
    if (part.slots.empty()) return std::nullopt;
    const std::uint64_t tag = hash & kTagMask;
    const std::size_t mask = part.slots.size() - 1;
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = part.slots[i];
      if (slot == 0) return std::nullopt;
      if (slot >> kIdBits == tag && key_of(IdOf(slot)) == key) return IdOf(slot);
    }
  }

  // Adds `id` for `key` unless the key is there: then the id it has.
  template <class KeyOf>
  std::optional<Id> Insert(std::string_view key, std::uint64_t hash, Id id, const KeyOf& key_of) {
    Part& part = parts_[hash >> 56];
    // Grown at 3/4, so that a probe for a key that is not there stays short.
    if ((part.used + 1) * 4 > part.slots.size() * 3) Grow(part);
    const std::uint64_t tag = hash & kTagMask;
    const std::size_t mask = part.slots.size() - 1;
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
      std::uint64_t& slot = part.slots[i];
      if (slot == 0) {
        slot = tag << kIdBits | (id + 1);
        ++part.used;
        return std::nullopt;
      }
      if (slot >> kIdBits == tag && key_of(IdOf(slot)) == key) return IdOf(slot);
    }
  }

 private:
  static constexpr int kIdBits = 40;
  static constexpr std::uint64_t kTagMask = (std::uint64_t{1} << (64 - kIdBits)) - 1;
  // The tag places a key in a part of up to 2^24 slots.
  static constexpr std::size_t kMaxSlots = std::size_t{1} << (64 - kIdBits);

  struct Part {
    std::vector<std::uint64_t> slots;
    std::size_t used = 0;
  };

  static Id IdOf(std::uint64_t slot) { return (slot & ((std::uint64_t{1} << kIdBits) - 1)) - 1; }

  static void Grow(Part& part) {
    const std::size_t size = part.slots.empty() ? 16 : part.slots.size() * 2;
    if (size > kMaxSlots) throw std::bad_alloc();
    std::vector<std::uint64_t> slots(size, 0);
    const std::size_t mask = size - 1;
    for (const std::uint64_t slot : part.slots) {
      if (slot == 0) continue;
      std::size_t i = (slot >> kIdBits) & mask;
      while (slots[i] != 0) i = (i + 1) & mask;
      slots[i] = slot;
    }
    part.slots = std::move(slots);
  }

  std::array<Part, 256> parts_;
};

SimaPointTable::SimaPointTable() : by_number_(std::make_unique<Index>()) {}

SimaPointTable::~SimaPointTable() = default;

const std::uint8_t* SimaPointTable::At(Id id) const {
  return chunks_[static_cast<std::size_t>(id >> kOffsetBits)].get() + (id & (kChunkBytes - 1));
}

SimaPointTable::Record SimaPointTable::Decode(Id id) const {
  Record record;
  const std::uint8_t* in = At(id);
  record.flags = *in++;
  in = GetText(in, record.number);
  in = GetText(in, record.name);
  if ((record.flags & kLocated) != 0) {
    record.x = in;
    record.y = in = SkipPacked(in);
    in = SkipPacked(in);
  }
  if ((record.flags & kHasHeight) != 0) {
    record.h = in;
    in = SkipPacked(in);
  }
  if ((record.flags & kLocated) == 0) in = GetVarint(in, record.line);
  record.end = in;
  return record;
}

SimaPointTable::Added SimaPointTable::Add(std::string_view number, std::string_view name,
                                          const SimaCoordinates& coordinates, std::uint64_t line) {
  const bool located = coordinates.located;
  const std::uint8_t flags = static_cast<std::uint8_t>((located ? kLocated : 0) | (coordinates.h ? kHasHeight : 0));
  std::size_t size = 1 + VarintSize(number.size()) + number.size() + VarintSize(name.size()) + name.size();
  if (located) size += PackedSize(coordinates.x) + PackedSize(coordinates.y);
  if (coordinates.h) size += PackedSize(*coordinates.h);
  if (!located) size += VarintSize(line);

  if (size > chunk_room_) {
    if (chunks_.size() == kMaxChunks) throw std::bad_alloc();
    const std::size_t chunk_size = std::max(kChunkBytes, size);
    // Not cleared: a chunk's pages come into memory as records fill them.
    chunks_.emplace_back(new std::uint8_t[chunk_size]);
    chunk_used_.push_back(0);
    chunk_room_ = chunk_size;
  }
  const Id id = static_cast<Id>(chunks_.size() - 1) << kOffsetBits | chunk_used_.back();
  std::uint8_t* out = chunks_.back().get() + chunk_used_.back();
  *out++ = flags;
  out = PutText(out, number);
  out = PutText(out, name);
  if (located) {
    out = Pack(out, coordinates.x);
    out = Pack(out, coordinates.y);
  }
  if (coordinates.h) out = Pack(out, *coordinates.h);
  if (!located) out = PutVarint(out, line);
  chunk_used_.back() += size;
  chunk_room_ -= size;

  Added added;
  added.id = id;
  if (!number.empty()) {
    added.first = by_number_->Insert(number, HashOf(number), id, [this](Id at) { return Decode(at).number; });
  }
  if (by_name_ && !name.empty()) {
    by_name_->Insert(name, HashOf(name), id, [this](Id at) { return Decode(at).name; });
  }
  return added;
}

void SimaPointTable::IndexNames() {
  by_name_ = std::make_unique<Index>();
  const auto name_of = [this](Id at) { return Decode(at).name; };
  for (std::size_t chunk = 0; chunk < chunks_.size(); ++chunk) {
    for (std::size_t offset = 0; offset < chunk_used_[chunk];) {
      const Id id = static_cast<Id>(chunk) << kOffsetBits | offset;
      const Record record = Decode(id);
      if (!record.name.empty()) by_name_->Insert(record.name, HashOf(record.name), id, name_of);
      offset = static_cast<std::size_t>(record.end - chunks_[chunk].get());
    }
  }
}

std::optional<SimaPointTable::Id> SimaPointTable::Find(std::string_view number, std::string_view name) {
  if (!number.empty()) {
    const auto found = by_number_->Find(number, HashOf(number), [this](Id at) { return Decode(at).number; });
    if (found) return found;
  }
  if (name.empty()) return std::nullopt;
  if (!by_name_) IndexNames();
  return by_name_->Find(name, HashOf(name), [this](Id at) { return Decode(at).name; });
}

SimaPointTable::Point SimaPointTable::Get(Id id, Texts& texts) const {
  const Record record = Decode(id);
  Point point;
  SimaCoordinates& coordinates = point.coordinates;
  coordinates.located = record.x != nullptr;
  if (coordinates.located) {
    Unpack(record.x, texts.x);
    Unpack(record.y, texts.y);
    coordinates.x = texts.x;
    coordinates.y = texts.y;
  }
  if (record.h != nullptr) {
    Unpack(record.h, texts.h);
    coordinates.h = texts.h;
  }
  point.line = record.line;
  return point;
}

std::optional<std::uint64_t> SimaPointTable::LineWithoutCoordinates(Id id) const {
  const Record record = Decode(id);
  if (record.x != nullptr) return std::nullopt;
  return record.line;
}

}  // namespace lintaro
