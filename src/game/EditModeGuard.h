#pragma once
// Edit mode for the length of a scope, so that each dot placed goes to the player it
// names whoever is to move (a replay, a load); restored on every way out.

class EditModeGuard {
public:
  explicit EditModeGuard(bool& editMode) : Mode(editMode), Saved(editMode) { Mode = true; }
  EditModeGuard(const EditModeGuard&) = delete;
  EditModeGuard& operator=(const EditModeGuard&) = delete;
  ~EditModeGuard() { Mode = Saved; }

private:
  bool& Mode;
  bool Saved;
};
