#pragma once
// What each game kind supplies to the engine, one row per kind and one field per
// concern. Code that depends on the kind reads its row (TGameEngine::Kind()) or, where
// the kind brings code of its own, switches on GameKind naming every kind, with
// StopOnUnknownKind() for any other. A new kind is a row here and a case in each of
// those switches; the list at the top of GameEngine.h names them.

#include "game/GameTypes.h"

#include <cstdint>

// The computer's search: how trial moves are valued and which replies are tried.
enum class TSearchStyle : std::uint8_t {
  None,
  // Captures change the board and the maps: trial dots mark the candidate maps around
  // them, a reply counts by its value whatever the order, the last ply is pruned to
  // dots that could close a loop.
  Captures,
  // Rows: no dot is ever captured, so the trial dots alone make the position (the
  // bounded search remembers replies by them) and the maps stay as at the root; the
  // first positive reply in the scan's order is the one that counts, an earlier row
  // weighs more, any marked cell is a candidate, a win at the root is played at once.
  Rows,
};

// How a dot is drawn.
enum class TDotPicture : std::uint8_t {
  None,
  Discs,           // a filled disc in the player's colour
  CrossesAndRings, // a cross for the first player, a ring for the second
};

struct TGameKind {
  const char* Name;
  // ---- The rules of a move -----------------------------------------------------------
  // A closed chain of one's own dots captures the enemy dots inside it; the score is the
  // dots captured, and a new game starts the scores again.
  bool Encloses;
  // A row of LineLength dots of one player ends the game (LineMade) and scores a point;
  // the scores run on from game to game of the kind.
  bool CompletesRows;
  // The least BoardMax of the kind; 0 where it follows from the row length.
  std::int8_t LeastBoardMax;
  // ---- The search, the picture ------------------------------------------------------
  TSearchStyle Search;
  TDotPicture Picture;
  // ---- Position files ----------------------------------------------------------------
  // The header names the row length ("Lines=").
  bool RowLengthInFile;
};

// Rows KindDots and KindLines, then the row an unknown kind reads outside the checked
// build: it has none of the kinds' features, so such a game plays no rule at all.
inline constexpr TGameKind GameKinds[KindCount + 1] = {
    {"dots", true, false, 7, TSearchStyle::Captures, TDotPicture::Discs, false},
    {"five-in-a-row", false, true, 0, TSearchStyle::Rows, TDotPicture::CrossesAndRings, true},
    {"unknown", false, false, 0, TSearchStyle::None, TDotPicture::None, false},
};

// In the checked build (GORVEL_CHECK_MOVES) a kind without a row stops the program at
// once with its number: a game of no known kind would otherwise be played and searched
// by whatever rules its branches fall to. Other builds go on.
void StopOnUnknownKind(std::uint8_t kind);

// The row of a kind; unknown kinds stop in the checked build.
inline const TGameKind& KindRow(std::uint8_t kind) {
  if (kind >= KindCount) {
    StopOnUnknownKind(kind);
    return GameKinds[KindCount];
  }
  return GameKinds[kind];
}
