#pragma once
// The transposition table: a fixed block of entries shared by the search threads,
// allocated once. Each entry is two atomic words, the key mixed with the data, so a
// torn read between threads shows as a miss instead of a wrong hit.

#include <atomic>
#include <cstdint>
#include <memory>

namespace strong::lines {

enum Bound : std::uint8_t { BoundNone, BoundUpper, BoundLower, BoundExact };

struct Entry {
  std::uint16_t Move = 0;
  std::int32_t Value = 0;
  int Depth = 0;
  Bound Kind = BoundNone;
};

class Table {
public:
  explicit Table(std::size_t megabytes);
  void Clear();
  // A new search: older entries give way first.
  void NextGeneration() { Generation = static_cast<std::uint8_t>((Generation + 1) & 63); }
  bool Probe(std::uint64_t key, Entry& out) const;
  void Store(std::uint64_t key, const Entry& e);

private:
  struct Slot {
    std::atomic<std::uint64_t> Check{0}; // key ^ data
    std::atomic<std::uint64_t> Data{0};
  };
  static constexpr std::size_t BucketSize = 4;
  std::size_t Buckets = 0;
  std::unique_ptr<Slot[]> Slots;
  std::uint8_t Generation = 0;
};

} // namespace strong::lines
