#pragma once
// Games exchanged with other programs: SGF for both games, .psq for five-in-a-row.
// A record is turned into the position file it stands for and loaded through the
// program's own loader, so every capture and row is found again by the rules; a game
// is written from its move list.

#include "exchange/game_record.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TGameEngine;

namespace exchange {

enum class FileFormat { Unknown, DotsPosition, LinesPosition, Sgf, Psq };

// Told by the name's extension, without regard to case.
FileFormat FormatOfName(const std::string& fileName);
// .sgf and .psq: the names the window converts on loading and saving.
bool IsRecordName(const std::string& fileName);

// Reads a .sgf or .psq file and plays it through the rules on a game of its own: false
// with the message when the file cannot be read or a dot lands on a taken cell.
// Told how many of a file's bytes have been read, of how many, as the reading goes on;
// it may throw to end the reading.
using ReadProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;
bool ReadRecordFile(const std::string& fileName, GameRecord& record, std::string& error,
                    const ReadProgress& progress = {});
// The play-through of ReadRecordFile on a record already read.
bool CheckRecord(const GameRecord& record, std::string& error);

// The position file of a record, as the save command writes it (Windows-1251, CR LF).
std::string PositionFileText(const GameRecord& record);
// The game as a record: its moves on the board, not those taken back.
GameRecord RecordOf(const TGameEngine& game);

// The names of a position file's comment line "#first - second" (the loader does not
// read them); false when the file has no such line.
bool ReadPositionNames(const std::string& fileName, std::array<std::string, 2>& names);

// Loads a checked record exactly as its position file would load; false, with the game
// as it was and the message shown, when memory ran out.
bool LoadRecord(TGameEngine& game, const GameRecord& record);
// The window's load of a .sgf or .psq file; a file that cannot be converted leaves the
// game as it was. Messages and notes go to the user.
void LoadRecordFile(TGameEngine& game, const std::string& fileName);
// Writes the game as a record in the format of the name's extension, safely: a failure
// leaves no file behind and an existing one as it was. False after a message.
bool SaveRecordFile(TGameEngine& game, const std::string& fileName);
// Writes lines (CR LF after each) to fileName through the safe writer, the whole file
// checked for room first; false after a message, with the old file left as it was.
bool SaveLinesFile(TGameEngine& game, const std::string& fileName,
                   const std::vector<std::string>& lines);

} // namespace exchange
