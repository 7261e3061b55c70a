#pragma once
// The search's two modes for the length of a scope: Thinking, so that nothing is drawn
// and every change a trial move makes is logged, and EditMode, so that each trial dot
// goes to the player to move whatever the edit setting was. Both are given back on
// every way out, or earlier by Restore() where the search still has work after them.

#include "game/GameState.h"

class ThinkingGuard {
public:
  explicit ThinkingGuard(TGameState& state)
      : State(state), SavedThinking(state.Thinking), SavedEditMode(state.EditMode) {
    State.Thinking = true;
    State.EditMode = true;
  }
  ThinkingGuard(const ThinkingGuard&) = delete;
  ThinkingGuard& operator=(const ThinkingGuard&) = delete;
  ~ThinkingGuard() { Restore(); }

  void Restore() {
    if (Active) {
      State.Thinking = SavedThinking;
      State.EditMode = SavedEditMode;
      Active = false;
    }
  }

private:
  TGameState& State;
  bool SavedThinking;
  bool SavedEditMode;
  bool Active = true;
};
