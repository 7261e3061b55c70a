#pragma once
// Work below the root shared among the workers of the parallel search.
//
// Each root candidate a worker searches offers its replies on the first ply to workers
// that have no root candidate left, so that one candidate much costlier than the rest
// no longer holds up the whole search. The worker that owns the candidate takes the
// replies' values in, in the order of the scan, exactly as its own loop would; a helper
// searches a reply with the window the owner's values so far allow, which is never
// narrower than the one the owner's loop would have given that reply: its value is
// then exact wherever the owner needs it exact, and a bound on the same side elsewhere.
// So the candidate's value keeps to the bounded search's contract whoever searched its
// replies, and the decisions at the root are those of one thread.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace computer {

enum class TReplyState : std::uint8_t { Open, Taken, Done };

// The first-ply replies of one root candidate. Guarded by TWorkSharing::Lock but for
// Cancel.
struct TSharedReplies {
  // The root candidate; its cell index is its place in root order.
  std::uint16_t Cell = 0;
  std::vector<std::uint16_t> Cells; // in the order of the scan
  std::vector<std::int64_t> Values;
  std::vector<TReplyState> States;
  std::int64_t ReplyAlpha = 0;
  std::int64_t ReplyBeta = 0;
  // What the owner has taken in so far: the lower edge of a helper's window.
  std::int64_t Largest = 0;
  bool Lines = false;
  int Helpers = 0;
  // Set when the owner needs no more values: helpers stop where they are.
  std::atomic<bool> Cancel{false};
  // A value came in or a helper left.
  std::condition_variable Changed;
};

struct TWorkSharing {
  std::mutex Lock;
  // The candidates whose replies are open to helpers.
  std::vector<TSharedReplies*> Offered;
  std::condition_variable WorkOffered;
};

// The lower edge of a reply's window once the replies before it came to largest: in
// five-in-a-row never above 0, so that "at most the edge" still tells a positive reply.
inline std::int64_t ReplyLow(std::int64_t replyAlpha, std::int64_t largest, bool lines) {
  const std::int64_t low = std::max(replyAlpha, largest);
  return lines ? std::min<std::int64_t>(low, 0) : low;
}

// Whether a reply ends the scan of its node: one this good puts the node at alpha or
// below; in five-in-a-row so does the first positive one, whose value the node then takes.
inline bool SettlesNode(std::int64_t reply, std::int64_t replyBeta, bool lines) {
  return reply >= replyBeta || (lines && reply > 0);
}

} // namespace computer
