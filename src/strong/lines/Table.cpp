/*
 * Fixed-size hash table of search results, in buckets of slots holding two atomic words: the
 * packed entry, and that word XORed with the position's key. A probe accepts a slot only when the
 * two words give back its key, so a pair half-written by another thread normally reads as a miss,
 * without locks. Stores stamp the current generation, so replacement can weigh age against depth.
 */
#include "strong/lines/Table.h"

#include <algorithm>

namespace strong::lines {

namespace {

// Data word: value in the low 32 bits, then the move, the depth, the bound and the
// generation.
std::uint64_t Pack(const Entry& e, std::uint8_t generation) {
  // Going through unsigned 32 bits keeps a negative value from sign-extending over the fields
  // above it. Depth saturates: 300 is stored as 255, -2 as 0.
  return static_cast<std::uint32_t>(e.Value) | std::uint64_t{e.Move} << 32 |
         std::uint64_t{static_cast<std::uint8_t>(std::clamp(e.Depth, 0, 255))} << 48 |
         std::uint64_t{e.Kind} << 56 | std::uint64_t{generation} << 58;
}

Entry Unpack(std::uint64_t data) {
  Entry e;
  e.Value = static_cast<std::int32_t>(static_cast<std::uint32_t>(data));
  e.Move = static_cast<std::uint16_t>(data >> 32);
  e.Depth = static_cast<int>((data >> 48) & 255);
  e.Kind = static_cast<Bound>((data >> 56) & 3);
  return e;
}

int GenerationOf(std::uint64_t data) {
  return static_cast<int>(data >> 58);
}

} // namespace

Table::Table(std::size_t megabytes) {
  const std::size_t bytes = std::max<std::size_t>(megabytes, 1) << 20;
  std::size_t buckets = 1;
  // Doubling keeps the count a power of two, which the key & (Buckets - 1) index depends on.
  while (buckets * 2 * BucketSize * sizeof(Slot) <= bytes) {
    buckets *= 2;
  }
  Buckets = buckets;
  Slots = std::make_unique<Slot[]>(Buckets * BucketSize);
}

void Table::Clear() {
  for (std::size_t i = 0; i < Buckets * BucketSize; ++i) {
    Slots[i].Check.store(0, std::memory_order_relaxed);
    Slots[i].Data.store(0, std::memory_order_relaxed);
  }
  Generation = 0;
}

bool Table::Probe(std::uint64_t key, Entry& out) const {
  const Slot* bucket = &Slots[(key & (Buckets - 1)) * BucketSize];
  for (std::size_t i = 0; i < BucketSize; ++i) {
    const std::uint64_t data = bucket[i].Data.load(std::memory_order_relaxed);
    const std::uint64_t check = bucket[i].Check.load(std::memory_order_relaxed);
    // A zero data word marks an empty slot; without that test, key 0 would match a cleared one.
    if ((check ^ data) == key && data != 0) {
      out = Unpack(data);
      return true;
    }
  }
  return false;
}

void Table::Store(std::uint64_t key, const Entry& e) {
  Slot* bucket = &Slots[(key & (Buckets - 1)) * BucketSize];
  // The same position's slot, else the one least worth keeping: shallow and old.
  Slot* target = &bucket[0];
  int worst = 1 << 30;
  for (std::size_t i = 0; i < BucketSize; ++i) {
    const std::uint64_t data = bucket[i].Data.load(std::memory_order_relaxed);
    const std::uint64_t check = bucket[i].Check.load(std::memory_order_relaxed);
    if ((check ^ data) == key || data == 0) {
      target = &bucket[i];
      if (data != 0 && e.Move == 0) {
        // Keep the move an earlier search found here.
        Entry old = Unpack(data);
        Entry merged = e;
        merged.Move = old.Move;
        const std::uint64_t packed = Pack(merged, Generation);
        target->Data.store(packed, std::memory_order_relaxed);
        target->Check.store(key ^ packed, std::memory_order_relaxed);
        return;
      }
      break;
    }
    // The generation has six bits, so the difference wraps: now 2, stored 62 gives age 4, and a
    // depth 10 entry is then worth 10 - 32 = -22.
    const int age = (Generation - GenerationOf(data)) & 63;
    const int worth = Unpack(data).Depth - 8 * age;
    if (worth < worst) {
      worst = worth;
      target = &bucket[i];
    }
  }
  const std::uint64_t packed = Pack(e, Generation);
  target->Data.store(packed, std::memory_order_relaxed);
  target->Check.store(key ^ packed, std::memory_order_relaxed);
}

} // namespace strong::lines
