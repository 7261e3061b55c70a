// Reading SGF (FF[4]): the dots game (GM[40]) and five-in-a-row (GM[4]). The whole
// collection is checked for syntax, but only the main line of its first game is played:
// the first node sequence and, at every fork, the first variation.
//
// The record is read as it comes, byte by byte: a node of the main line is played as
// soon as it has been read, and only the properties the game needs are kept, each value
// no longer than a game can use. Variations are followed by their depth alone. So a
// record of any size takes the memory of one node and time linear in its size.

#include "exchange/game_record.h"
#include "exchange/record_input.h"
#include "exchange/text_decoding.h"
#include "text/Texts.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace exchange {

namespace {

std::string Heading() {
  return txt::Format(txt::RecordError, {"SGF"});
}

// What is kept of a value: all a point, a rectangle or a number can be; a value cut
// there reads as no number. Names and the charset are kept longer.
constexpr std::size_t ValueLimit = 64;
// Beyond as many values of one property as the largest board has cells, and one more,
// the game has failed already: each of them names a new cell or is refused.
constexpr std::size_t MostValues = LargestLines * LargestLines + 1;
// Longer than any property the game reads.
constexpr std::size_t IdLimit = 64;

struct Value {
  std::string Text; // escapes resolved, soft line breaks dropped; cut at its limit
  bool Cut = false;
  std::int64_t Line = 0; // of its "["
  std::int64_t Column = 0;
};

struct Property {
  std::string Id;
  std::vector<Value> Values;
  // A move whose last value was empty, a pass: passes are not kept, only this.
  bool EndsWithPass = false;
};

struct Node {
  std::vector<Property> Properties;

  // Returns null when the node lacks the property. The pointer leads into Properties, so it holds
  // only while that vector is not changed. One match is enough, because ReadNode merges repeated
  // names.
  const Property* Find(std::string_view id) const {
    for (const Property& property : Properties) {
      if (property.Id == id) {
        return &property;
      }
    }
    return nullptr;
  }
};

// The properties the game reads, how much of each value, and how many values.
struct Kept {
  std::size_t Limit = 0;
  std::size_t Most = 0;
  bool Passes = true; // empty values kept: false for the moves, where they are passes
};

std::optional<Kept> KeptOf(std::string_view id) {
  if (id == "PB" || id == "PW" || id == "CA") {
    return Kept{NameLimit, 1, true};
  }
  if (id == "GM" || id == "LL" || id == "SZ" || id == "AE") {
    return Kept{ValueLimit, 1, true};
  }
  if (id == "AB" || id == "AW") {
    return Kept{ValueLimit, MostValues, true};
  }
  if (id == "B" || id == "W") {
    return Kept{ValueLimit, MostValues, false};
  }
  return std::nullopt;
}

bool IsSpace(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

bool IsLetter(int ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

std::string PlaceText(std::int64_t line, std::int64_t column) {
  return txt::Format(txt::RecordPlace, {std::to_string(line), std::to_string(column)});
}

std::string Trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) {
    ++begin;
  }
  while (end > begin && IsSpace(text[end - 1])) {
    --end;
  }
  return std::string(text.substr(begin, end - begin));
}

// True only when the whole text, apart from spaces around it and a leading plus, is one number
// that fits an int: " +19 " gives 19, "19x" is refused. The plus is skipped by hand because
// from_chars does not accept it.
bool ParseNumber(std::string_view text, int& value) {
  const std::string trimmed = Trimmed(text);
  const char* first = trimmed.data();
  const char* last = trimmed.data() + trimmed.size();
  if (first != last && *first == '+') {
    ++first;
  }
  const auto [end, code] = std::from_chars(first, last, value);
  return code == std::errc() && end == last && first != last;
}

bool ParseNumber(const Value& value, int& number) {
  return !value.Cut && ParseNumber(value.Text, number);
}

// a..z are 0..25, A..Z 26..51.
int LetterValue(char ch) {
  if (ch >= 'a' && ch <= 'z') {
    return ch - 'a';
  }
  if (ch >= 'A' && ch <= 'Z') {
    return ch - 'A' + 26;
  }
  return -1;
}

// What a message shows of a value: short, and on one line.
std::string Shown(const Value& value) {
  std::string shown;
  for (const char ch : std::string_view(value.Text).substr(0, 24)) {
    shown += (ch == '\r' || ch == '\n') ? ' ' : ch;
  }
  if (value.Text.size() > 24 || value.Cut) {
    shown += "...";
  }
  return shown;
}

// A name cut at its limit loses the character the cut fell in, so that UTF-8 stays
// whole.
std::string WholeCharacters(const Value& value) {
  std::string text = value.Text;
  if (value.Cut) {
    CutToWholeCharacters(text);
  }
  return text;
}

// Plays the nodes of the main line as they are read. The first failure is kept and
// told only once the whole collection has been read: broken syntax anywhere comes first.
class Interpreter {
public:
  Interpreter(GameRecord& record, bool otherGamesAsLines)
      : Record(record), OtherGamesAsLines(otherGamesAsLines) {
    Record = GameRecord{};
    Record.FormatName = "SGF";
  }
  void Take(const Node& node);
  // The message of the first failure, when there was one.
  bool Finish(std::string& error) {
    if (Failed) {
      error = Error;
      return false;
    }
    if (Nodes == 0) {
      error = Heading() + txt::Tr(txt::SgfNoNodes);
      return false;
    }
    // A pass at the end leaves the move to the other player, whoever placed the last dot.
    if (PassedLast != 0) {
      Record.ToMove = static_cast<std::uint8_t>(3 - PassedLast);
    }
    return true;
  }

private:
  bool Fail(const std::string& where, const std::string& what) {
    Error = Heading() + where + ": " + what;
    Failed = true;
    return false;
  }
  std::string Where(int node, const Property& property, std::size_t value) const {
    const Value& v = property.Values[value];
    return txt::Format(txt::RecordNode, {std::to_string(node)}) + ", " + property.Id + "[" +
           Shown(v) + "] (" + PlaceText(v.Line, v.Column) + ")";
  }
  bool ReadBoard(const Node& root);
  bool ReadNode(const Node& node, int number);
  bool ReadPoint(int node, const Property& property, std::size_t value, std::string_view text,
                 int& row, int& col);
  bool ReadMoves(int node, const Property& property, std::uint8_t player, bool setup);
  // Puts a dot of the given value on the board, or refuses a cell named before.
  bool Place(int node, const Property& property, std::size_t value, std::uint32_t& place,
             std::uint8_t player, int row, int col);

  static constexpr std::uint32_t NoPlace = 0xFFFFFFFF;
  GameRecord& Record;
  std::string Error;
  bool Failed = false;
  std::int64_t Nodes = 0;
  std::string Encoding;
  int Width = 0;
  int Height = 0;
  NamedCells Named{0};
  bool OtherGamesAsLines = false;
  // The player whose empty move came last, with no dot after it; 0 when none.
  std::uint8_t PassedLast = 0;
};

void Interpreter::Take(const Node& node) {
  ++Nodes;
  if (Failed) {
    return;
  }
  if (Nodes == 1) {
    if (!ReadBoard(node)) {
      return;
    }
    Named = NamedCells(Record.Lines);
    const Property* charset = node.Find("CA");
    Encoding = charset != nullptr ? Trimmed(charset->Values[0].Text) : "";
  }
  // Past the largest number a message can name, nodes are still read for their syntax.
  ReadNode(node, static_cast<int>(std::min<std::int64_t>(Nodes, 0x7FFFFFFF)));
}

bool Interpreter::ReadBoard(const Node& root) {
  const Property* gm = root.Find("GM");
  if (gm == nullptr) {
    Error = Heading() + txt::Tr(txt::SgfNoGame);
    Failed = true;
    return false;
  }
  int game = 0;
  const bool parsed = ParseNumber(gm->Values[0], game);
  const bool readAsLines = parsed && OtherGamesAsLines && (game == 1 || game == 5);
  if (!parsed || (game != 40 && game != 4 && !readAsLines)) {
    return Fail(Where(1, *gm, 0), txt::Tr(txt::SgfOtherGame));
  }
  if (readAsLines) {
    Record.Notes.push_back(txt::Format(txt::SgfReadAsLines, {std::to_string(game)}));
    game = 4;
  }
  Record.Kind = game == 40 ? RecordDots : RecordLines;
  Record.LineLength = 5;

  if (const Property* ll = root.Find("LL"); ll != nullptr && Record.Kind == RecordLines) {
    int length = 0;
    if (!ParseNumber(ll->Values[0], length) || length < 3 || length > 6) {
      return Fail(Where(1, *ll, 0), txt::Tr(txt::SgfLineLength));
    }
    Record.LineLength = length;
  }

  const Property* sz = root.Find("SZ");
  if (sz == nullptr) {
    if (Record.Kind == RecordDots) {
      Error = Heading() + txt::Tr(txt::SgfNoSize);
      Failed = true;
      return false;
    }
    Width = Height = 15; // the board of five-in-a-row when a record names none
  } else {
    const Value& value = sz->Values[0];
    const std::size_t colon = value.Text.find(':');
    bool ok = false;
    if (value.Cut) {
      ok = false;
    } else if (colon == std::string::npos) {
      ok = ParseNumber(value.Text, Width);
      Height = Width;
    } else {
      ok = ParseNumber(std::string_view(value.Text).substr(0, colon), Width) &&
           ParseNumber(std::string_view(value.Text).substr(colon + 1), Height);
    }
    if (!ok || Width < 1 || Height < 1) {
      return Fail(Where(1, *sz, 0), txt::Tr(txt::SgfBadSize));
    }
    if (Width > LargestLines || Height > LargestLines) {
      return Fail(Where(1, *sz, 0), txt::Tr(txt::SgfBoardLarge));
    }
  }
  Record.Lines = std::max(Width, Height);
  const int smallest = Record.Kind == RecordDots ? 8 : Record.LineLength;
  if (Record.Lines < smallest) {
    const std::string where =
        sz != nullptr ? Where(1, *sz, 0) : txt::Format(txt::RecordNode, {"1"});
    return Fail(where, txt::Format(txt::SgfBoardSmall, {std::to_string(smallest)}));
  }
  if (Width != Height) {
    Record.Notes.push_back(
        txt::Format(txt::RecordNotSquare,
                    {std::to_string(Width), std::to_string(Height), std::to_string(Record.Lines)}));
  }
  return true;
}

bool Interpreter::ReadPoint(int node, const Property& property, std::size_t value,
                            std::string_view text, int& row, int& col) {
  if (text.size() != 2 || LetterValue(text[0]) < 0 || LetterValue(text[1]) < 0) {
    return Fail(Where(node, property, value), txt::Tr(txt::SgfPointLetters));
  }
  col = LetterValue(text[0]);
  row = LetterValue(text[1]);
  if (col >= Width || row >= Height) {
    return Fail(Where(node, property, value), txt::Tr(txt::SgfOffBoard));
  }
  return true;
}

bool Interpreter::Place(int node, const Property& property, std::size_t value, std::uint32_t& place,
                        std::uint8_t player, int row, int col) {
  if (!Named.Name(row, col)) {
    return Fail(Where(node, property, value), txt::Tr(txt::RecordTaken));
  }
  // One place for all the dots a value names, made with its first dot.
  if (place == NoPlace) {
    place = static_cast<std::uint32_t>(Record.Places.size());
    Record.Places.push_back(Where(node, property, value));
  }
  Record.Moves.push_back({player, row, col, place});
  return true;
}

bool Interpreter::ReadMoves(int node, const Property& property, std::uint8_t player, bool setup) {
  for (std::size_t i = 0; i < property.Values.size(); ++i) {
    const Value& whole = property.Values[i];
    // A value cut at its limit is longer than any point, so it reads as none.
    std::string_view value = whole.Text;
    std::uint32_t place = NoPlace;
    if (setup) {
      // A setup list may name a rectangle of points as "corner:corner".
      const std::size_t colon = value.find(':');
      int top = 0;
      int left = 0;
      if (!ReadPoint(node, property, i, value.substr(0, colon), top, left)) {
        return false;
      }
      int bottom = top;
      int right = left;
      if (colon != std::string_view::npos &&
          !ReadPoint(node, property, i, whole.Cut ? std::string_view() : value.substr(colon + 1),
                     bottom, right)) {
        return false;
      }
      if (bottom < top || right < left) {
        return Fail(Where(node, property, i), txt::Tr(txt::SgfCornersSwapped));
      }
      for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
          if (!Place(node, property, i, place, player, row, col)) {
            return false;
          }
        }
      }
      continue;
    }
    if (value.empty()) {
      continue; // a pass
    }
    // The servers add the surrounding chain after a "."; the rules find it again.
    const std::size_t dot = value.find('.');
    if (dot == std::string_view::npos && whole.Cut) {
      value = std::string_view(); // longer than a point
    }
    value = value.substr(0, dot);
    int row = 0;
    int col = 0;
    if (!ReadPoint(node, property, i, value, row, col) ||
        !Place(node, property, i, place, player, row, col)) {
      return false;
    }
  }
  return true;
}

bool Interpreter::ReadNode(const Node& node, int number) {
  for (int i = 0; i < 2; ++i) {
    const Property* name = node.Find(i == 0 ? "PB" : "PW");
    if (name != nullptr && !Record.HasNames) {
      Record.HasNames = true;
      Record.Names = {"", ""};
    }
    if (name != nullptr) {
      Record.Names[static_cast<std::size_t>(i)] =
          DecodeSimpleText(WholeCharacters(name->Values[0]), Encoding);
    }
  }
  if (const Property* empty = node.Find("AE"); empty != nullptr) {
    return Fail(Where(number, *empty, 0), txt::Tr(txt::SgfNoRemoval));
  }
  // Setup first, whatever the order of the properties, then the moves.
  const struct {
    const char* Id;
    std::uint8_t Player;
    bool Setup;
  } kinds[] = {{"AB", 1, true}, {"AW", 2, true}, {"B", 1, false}, {"W", 2, false}};
  for (const auto& kind : kinds) {
    if (const Property* property = node.Find(kind.Id); property != nullptr) {
      const std::size_t before = Record.Moves.size();
      if (!ReadMoves(number, *property, kind.Player, kind.Setup)) {
        return false;
      }
      // The first node's setup is the position the game starts from.
      for (std::size_t i = before; i < Record.Moves.size(); ++i) {
        Record.Moves[i].Setup = kind.Setup && number == 1;
      }
      if (Record.Moves.size() > before) {
        PassedLast = 0;
      }
      if (!kind.Setup && property->EndsWithPass) {
        PassedLast = kind.Player;
      }
    }
  }
  return true;
}

// The syntax of the whole collection. Open brackets are counted, not kept: every one
// around the innermost has had a variation, and those of the main line are the
// outermost ones, so a depth and the depth of the main line say all.
class Parser {
public:
  Parser(RecordInput& input, Interpreter* game) : In(input), Game(game) {}

  // False with error set on broken syntax or a failed read; Unclosed is then the depth
  // of the brackets left open at the end, when that was the fault.
  bool Parse(std::string& error);
  std::uint64_t Unclosed = 0;
  // Set before a second reading: the place of the last "(" that opened this depth.
  std::uint64_t Watch = 0;
  std::int64_t WatchLine = 1;
  std::int64_t WatchColumn = 1;

private:
  bool Fail(std::int64_t line, std::int64_t column, const std::string& what, std::string& error) {
    if (In.Failed()) {
      error = txt::Tr(txt::ReadError);
      return false;
    }
    error = Heading() +
            txt::Format(txt::RecordPlaceFirst, {std::to_string(line), std::to_string(column)}) +
            ": " + what;
    return false;
  }
  bool FailHere(const std::string& what, std::string& error) {
    return Fail(In.Line(), In.Column(), what, error);
  }
  void SkipSpace() {
    while (IsSpace(In.Peek())) {
      In.Get();
    }
  }
  bool ReadNode(bool main, std::string& error);
  bool ReadValue(Property* property, const Kept& kept, std::string& error);

  RecordInput& In;
  Interpreter* Game;
  Node Current;
};

bool Parser::ReadValue(Property* property, const Kept& kept, std::string& error) {
  const std::int64_t line = In.Line();
  const std::int64_t column = In.Column();
  In.Get(); // "["
  Value value{{}, false, line, column};
  const auto keep = [&](char ch) {
    if (property == nullptr) {
      return;
    }
    if (value.Text.size() < kept.Limit) {
      value.Text += ch;
    } else {
      value.Cut = true;
    }
  };
  for (;;) {
    const int ch = In.Get();
    if (ch < 0) {
      return Fail(line, column, txt::Tr(txt::SgfUnclosedValue), error);
    }
    if (ch == ']') {
      break;
    }
    if (ch == '\\' && In.Peek() >= 0) {
      const int next = In.Get();
      // A backslash before a line break joins the lines.
      if (next == '\r' || next == '\n') {
        const int pair = next == '\r' ? '\n' : '\r';
        if (In.Peek() == pair) {
          In.Get();
        }
        continue;
      }
      keep(static_cast<char>(next));
      continue;
    }
    keep(static_cast<char>(ch));
  }
  if (property != nullptr) {
    property->EndsWithPass = value.Text.empty() && !value.Cut;
  }
  if (property != nullptr && property->Values.size() < kept.Most &&
      (kept.Passes || !value.Text.empty() || value.Cut)) {
    property->Values.push_back(std::move(value));
  }
  return true;
}

bool Parser::ReadNode(bool main, std::string& error) {
  Current.Properties.clear();
  In.Get(); // ";"
  for (;;) {
    SkipSpace();
    if (!IsLetter(In.Peek())) {
      return true;
    }
    const std::int64_t line = In.Line();
    const std::int64_t column = In.Column();
    std::string id;
    bool longId = false;
    while (IsLetter(In.Peek())) {
      const int ch = In.Get();
      // Older records spell names like "AddBlack"; only the capitals count.
      if (ch >= 'A' && ch <= 'Z') {
        if (id.size() < IdLimit) {
          id += static_cast<char>(ch);
        } else {
          longId = true;
        }
      }
    }
    if (id.empty()) {
      return Fail(line, column, txt::Tr(txt::SgfNoCapitals), error);
    }
    SkipSpace();
    if (In.Peek() != '[') {
      return FailHere(txt::Format(txt::SgfNoValue, {id + (longId ? "..." : "")}), error);
    }
    const std::optional<Kept> kept = main && !longId ? KeptOf(id) : std::nullopt;
    Property* property = nullptr;
    if (kept) {
      for (Property& existing : Current.Properties) {
        if (existing.Id == id) {
          property = &existing;
        }
      }
      if (property == nullptr) {
        Current.Properties.push_back(Property{id, {}});
        property = &Current.Properties.back();
      }
    }
    while (In.Peek() == '[') {
      if (!ReadValue(property, kept.value_or(Kept{}), error)) {
        return false;
      }
      SkipSpace();
    }
  }
}

bool Parser::Parse(std::string& error) {
  // Anything before the first "(" is not the record's (a mail header, a byte-order mark).
  while (In.Peek() >= 0 && In.Peek() != '(') {
    In.Get();
  }
  if (In.Failed()) {
    error = txt::Tr(txt::ReadError);
    return false;
  }
  if (In.AtEnd()) {
    error = Heading() + txt::Tr(txt::SgfNoStart);
    return false;
  }
  std::uint64_t depth = 0;
  std::uint64_t mainDepth = 0;
  // Whether the innermost open sequence has had a variation: then only more of them, or
  // its end, may follow.
  bool hadVariation = false;
  bool firstGame = true;
  for (;;) {
    SkipSpace();
    if (In.AtEnd()) {
      if (In.Failed()) {
        error = txt::Tr(txt::ReadError);
        return false;
      }
      if (depth > 0) {
        Unclosed = depth;
        return Fail(WatchLine, WatchColumn, txt::Tr(txt::SgfUnclosedParen), error);
      }
      return true;
    }
    const int ch = In.Peek();
    if (ch == '(' || (depth > 0 && ch == ')') || (depth > 0 && ch == ';')) {
      // handled below
    } else if (depth == 0) {
      // Text after the last game is not the record's either.
      return true;
    } else {
      return FailHere(txt::Tr(txt::SgfUnexpected), error);
    }
    if (ch == ')') {
      In.Get();
      if (depth == mainDepth) {
        --mainDepth;
      }
      --depth;
      hadVariation = true;
      continue;
    }
    if (ch == ';') {
      if (hadVariation) {
        return FailHere(txt::Tr(txt::SgfNodeAfterVariations), error);
      }
      const bool main = depth == mainDepth && Game != nullptr;
      if (!ReadNode(main, error)) {
        return false;
      }
      if (main) {
        Game->Take(Current);
      }
      continue;
    }
    // A game or a variation begins with a node.
    const bool main = depth == 0 ? firstGame : depth == mainDepth && !hadVariation;
    firstGame = false;
    if (depth + 1 == Watch) {
      WatchLine = In.Line();
      WatchColumn = In.Column();
    }
    In.Get();
    ++depth;
    if (main) {
      mainDepth = depth;
    }
    hadVariation = false;
    SkipSpace();
    if (In.Peek() != ';') {
      return FailHere(txt::Tr(txt::SgfSemicolonExpected), error);
    }
  }
}

} // namespace

bool ReadSgfFrom(const RecordInput::Opener& open, GameRecord& record, std::string& error,
                 bool otherGamesAsLines) {
  Interpreter game(record, otherGamesAsLines);
  std::uint64_t unclosed = 0;
  {
    RecordInput input(open());
    Parser parser(input, &game);
    if (!parser.Parse(error)) {
      unclosed = parser.Unclosed;
      if (unclosed == 0) {
        return false;
      }
    }
  }
  if (unclosed > 0) {
    // The place of the bracket left open is found on a second reading, which watches
    // the brackets that open that depth: the last one is the one never closed.
    RecordInput input(open());
    Parser parser(input, nullptr);
    parser.Watch = unclosed;
    std::string again;
    parser.Parse(again);
    error = again;
    return false;
  }
  return game.Finish(error);
}

bool ReadSgfFrom(const RecordInput::Opener& open, GameRecord& record, std::string& error) {
  return ReadSgfFrom(open, record, error, false);
}

bool ReadSgf(std::string_view text, GameRecord& record, std::string& error) {
  return ReadSgfFrom([text] { return MemorySource(text); }, record, error);
}

} // namespace exchange
