#pragma once
// The files a game is kept in, whatever their format: the program's position files
// (record/) and the records of other programs (exchange/). The format is chosen here,
// from the name, so that neither of the two needs the other.

#include <string>
#include <vector>

class TGameEngine;

namespace files {

// Loads the game in fileName: a .sgf or .psq record converted, any other name as a
// position file. A file that does not load is told to the user.
void LoadGameFile(TGameEngine& game, const std::string& fileName);
// Writes the game to fileName in the format its name asks for; false after a message.
bool SaveGameFile(TGameEngine& game, const std::string& fileName);
// The command line of a start: at most one argument, the name of a file that exists,
// which is then loaded.
void OpenStartArguments(TGameEngine& game, const std::vector<std::string>& arguments);

} // namespace files
