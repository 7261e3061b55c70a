// The first-ply replies of a root candidate, shared between the worker that owns the
// candidate and workers with nothing else to do (computer/work_sharing.h says why the
// values stay those of one thread).

#include "computer/search_shared.h"
#include "computer/work_sharing.h"
#include "game/GameEngine.h"

#include <algorithm>
#include <chrono>

using computer::ReplyLow;
using computer::SettlesNode;
using computer::TReplyState;
using computer::TSharedReplies;

void TGameEngine::ShareReplies(std::uint16_t cell, std::int64_t replyAlpha, std::int64_t replyBeta,
                               std::int64_t& largest, bool& replied) {
  computer::TWorkSharing& sharing = *Search.Sharing;
  const bool lines = Kind().Search == TSearchStyle::Rows;
  // Within the room made before the search: nothing here allocates. No helper is left on
  // it from the last candidate: the offer ended only once they had all gone.
  TSharedReplies& shared = *Search.OwnReplies;
  const std::vector<std::uint16_t>& order = shared.Cells;
  shared.Cell = cell;
  shared.Values.assign(order.size(), 0);
  shared.States.assign(order.size(), TReplyState::Open);
  shared.Cancel.store(false);
  shared.ReplyAlpha = replyAlpha;
  shared.ReplyBeta = replyBeta;
  shared.Largest = largest;
  shared.Lines = lines;

  std::unique_lock<std::mutex> hold(sharing.Lock);
  sharing.Offered.push_back(&shared);
  sharing.WorkOffered.notify_all();
  // The values in the order of the scan; while the next one is a helper's, this worker
  // searches a later open one, and waits only when none is left.
  std::size_t next = 0;
  while (next < order.size() && !StopRequested) {
    if (shared.States[next] == TReplyState::Done) {
      const std::int64_t reply = shared.Values[next++];
      replied = true;
      if (SettlesNode(reply, replyBeta, lines)) {
        largest = reply;
        break;
      }
      largest = std::max(largest, reply);
      shared.Largest = largest;
      continue;
    }
    std::size_t k = next;
    while (k < order.size() && shared.States[k] != TReplyState::Open) {
      ++k;
    }
    if (k == order.size()) {
      shared.Changed.wait(hold);
      continue;
    }
    shared.States[k] = TReplyState::Taken;
    const std::int64_t low = ReplyLow(replyAlpha, largest, lines);
    hold.unlock();
    const std::int64_t reply = SearchBounded(order[k], low, replyBeta);
    hold.lock();
    if (!StopRequested) {
      shared.Values[k] = reply;
      shared.States[k] = TReplyState::Done;
    }
  }
  // No more values are needed: the offer is withdrawn, the helpers stop, and this worker
  // waits until they have all left, as the next candidate reuses the offer.
  sharing.Offered.erase(std::find(sharing.Offered.begin(), sharing.Offered.end(), &shared));
  shared.Cancel.store(true);
  shared.Changed.wait(hold, [&] { return shared.Helpers == 0; });
}

bool TGameEngine::HelpWithReplies() {
  computer::TWorkSharing& sharing = *Search.Sharing;
  std::unique_lock<std::mutex> hold(sharing.Lock);
  // The open reply of the earliest candidate in root order: the decisions wait for it.
  TSharedReplies* shared = nullptr;
  std::size_t k = 0;
  for (TSharedReplies* offer : sharing.Offered) {
    if (shared != nullptr && offer->Cell > shared->Cell) {
      continue;
    }
    const auto open = std::find(offer->States.begin(), offer->States.end(), TReplyState::Open);
    if (open != offer->States.end()) {
      shared = offer;
      k = static_cast<std::size_t>(open - offer->States.begin());
    }
  }
  if (shared == nullptr) {
    sharing.WorkOffered.wait_for(hold, std::chrono::milliseconds(1));
    return false;
  }
  shared->States[k] = TReplyState::Taken;
  ++shared->Helpers;
  const std::int64_t low = ReplyLow(shared->ReplyAlpha, shared->Largest, shared->Lines);
  hold.unlock();

  // The candidate's dot as its owner placed it, then the reply.
  Search.TaskStop = &shared->Cancel;
  const TTrialDot dot = PlaceTrialDot(shared->Cell);
  const std::int64_t reply = SearchBounded(shared->Cells[k], low, shared->ReplyBeta);
  LiftTrialDot(dot);
  Search.TaskStop = nullptr;

  hold.lock();
  if (!StopRequested) {
    shared->Values[k] = reply;
    shared->States[k] = TReplyState::Done;
  } else if (!shared->Cancel.load()) {
    // The whole search is stopping: the owner finds that out when it takes the reply.
    shared->States[k] = TReplyState::Open;
  }
  StopRequested = false;
  --shared->Helpers;
  shared->Changed.notify_all();
  return true;
}
