#pragma once
// The readers of SGF and .psq as they were written first: the whole text in memory,
// every node of the main line kept, a stack of open brackets. The readers of the
// program read as the bytes come; on every text that fits in memory they must give
// the same verdict, the same message and the same game as these.

#include "exchange/game_record.h"
#include "exchange/text_decoding.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

using namespace exchange;

// The message of a dot on a cell that is already taken.
constexpr const char* TakenText = "точка уже занята";

// The lines of a text, each without its LF and one CR before it.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

namespace sgf {

namespace {

constexpr const char* Heading = "Ошибка в записи SGF\r\n";

struct Property {
  std::string Id;
  std::vector<std::string> Values; // escapes resolved, soft line breaks dropped
  std::vector<std::size_t> ValueAt;
};

struct Node {
  std::size_t At = 0; // its ";"
  std::vector<Property> Properties;

  const Property* Find(std::string_view id) const {
    for (const Property& property : Properties) {
      if (property.Id == id) {
        return &property;
      }
    }
    return nullptr;
  }
};

bool IsSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// Line and column of byte offsets asked for in rising order, mostly: one walk over the
// text for a whole record, where a place counted from the start each time would make a
// long record take quadratic time. A step back restarts from the last mark.
class Placer {
public:
  explicit Placer(std::string_view text) : Text(text) {}
  void Mark(std::size_t offset) {
    Advance(offset);
    Saved = Here;
  }
  std::string At(std::size_t offset) {
    if (offset < Here.Pos) {
      Here = offset < Saved.Pos ? Cursor{} : Saved;
    }
    Advance(offset);
    return "строка " + std::to_string(Here.Line) + ", столбец " + std::to_string(Here.Column);
  }

private:
  struct Cursor {
    std::size_t Pos = 0;
    int Line = 1;
    int Column = 1;
  };
  void Advance(std::size_t offset) {
    for (; Here.Pos < offset && Here.Pos < Text.size(); ++Here.Pos) {
      const auto byte = static_cast<unsigned char>(Text[Here.Pos]);
      // CR LF, LF and a lone CR each end a line; columns count UTF-8 characters.
      if (byte == '\n' ||
          (byte == '\r' && (Here.Pos + 1 >= Text.size() || Text[Here.Pos + 1] != '\n'))) {
        ++Here.Line;
        Here.Column = 1;
      } else if (byte != '\r' && (byte & 0xC0) != 0x80) {
        ++Here.Column;
      }
    }
  }
  std::string_view Text;
  Cursor Here;
  Cursor Saved;
};

// "Строка L, столбец C", for a message that begins with the place.
std::string PlaceFirst(std::string_view text, std::size_t offset) {
  const std::string place = Placer(text).At(offset);
  return "С" + place.substr(std::string_view("с").size());
}

class Parser {
public:
  explicit Parser(std::string_view text) : Text(text) {}

  // The main line of the first game; false with error set on broken syntax.
  bool Parse(std::vector<Node>& mainLine, std::string& error);

private:
  bool Fail(std::size_t at, const std::string& what, std::string& error) const {
    error = Heading + PlaceFirst(Text, at) + ": " + what;
    return false;
  }
  void SkipSpace() {
    while (Pos < Text.size() && IsSpace(Text[Pos])) {
      ++Pos;
    }
  }
  bool ReadNode(Node& node, std::string& error);
  bool ReadValue(std::string& value, std::string& error);

  std::string_view Text;
  std::size_t Pos = 0;
};

bool Parser::ReadValue(std::string& value, std::string& error) {
  const std::size_t open = Pos;
  ++Pos; // "["
  value.clear();
  while (Pos < Text.size()) {
    const char ch = Text[Pos];
    if (ch == ']') {
      ++Pos;
      return true;
    }
    if (ch == '\\' && Pos + 1 < Text.size()) {
      const char next = Text[Pos + 1];
      Pos += 2;
      // A backslash before a line break joins the lines.
      if (next == '\r' || next == '\n') {
        const char pair = next == '\r' ? '\n' : '\r';
        if (Pos < Text.size() && Text[Pos] == pair) {
          ++Pos;
        }
        continue;
      }
      value += next;
      continue;
    }
    value += ch;
    ++Pos;
  }
  return Fail(open, "значение не закрыто скобкой \"]\"", error);
}

bool Parser::ReadNode(Node& node, std::string& error) {
  node.At = Pos;
  ++Pos; // ";"
  for (;;) {
    SkipSpace();
    if (Pos == Text.size()) {
      return true;
    }
    const char first = Text[Pos];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
      return true;
    }
    const std::size_t start = Pos;
    std::string id;
    while (Pos < Text.size() &&
           ((Text[Pos] >= 'A' && Text[Pos] <= 'Z') || (Text[Pos] >= 'a' && Text[Pos] <= 'z'))) {
      // Older records spell names like "AddBlack"; only the capitals count.
      if (Text[Pos] >= 'A' && Text[Pos] <= 'Z') {
        id += Text[Pos];
      }
      ++Pos;
    }
    if (id.empty()) {
      return Fail(start, "имя свойства без заглавных букв", error);
    }
    SkipSpace();
    if (Pos == Text.size() || Text[Pos] != '[') {
      return Fail(Pos, "у свойства " + id + " нет значения в скобках \"[ ]\"", error);
    }
    Property* property = nullptr;
    for (Property& existing : node.Properties) {
      if (existing.Id == id) {
        property = &existing;
      }
    }
    if (property == nullptr) {
      node.Properties.push_back(Property{id, {}, {}});
      property = &node.Properties.back();
    }
    while (Pos < Text.size() && Text[Pos] == '[') {
      property->ValueAt.push_back(Pos);
      property->Values.emplace_back();
      if (!ReadValue(property->Values.back(), error)) {
        return false;
      }
      SkipSpace();
    }
  }
}

bool Parser::Parse(std::vector<Node>& mainLine, std::string& error) {
  // Anything before the first "(" is not the record's (a mail header, a byte-order mark).
  Pos = Text.find('(');
  if (Pos == std::string_view::npos) {
    error = std::string(Heading) + "Нет начала записи \"(;\"";
    return false;
  }
  struct Open {
    std::size_t At = 0;
    bool MainLine = false;
    bool HadVariation = false;
  };
  // An explicit stack: variations nest as deep as a record likes.
  std::vector<Open> open;
  bool firstGame = true;
  for (;;) {
    SkipSpace();
    if (Pos == Text.size()) {
      if (!open.empty()) {
        return Fail(open.back().At, "скобка \"(\" не закрыта", error);
      }
      return true;
    }
    const char ch = Text[Pos];
    if (open.empty()) {
      // Text after the last game is not the record's either.
      if (ch != '(') {
        return true;
      }
      open.push_back({Pos, firstGame, false});
      firstGame = false;
    } else if (ch == '(') {
      Open& parent = open.back();
      const bool main = parent.MainLine && !parent.HadVariation;
      parent.HadVariation = true;
      open.push_back({Pos, main, false});
    } else if (ch == ')') {
      open.pop_back();
      ++Pos;
      continue;
    } else if (ch == ';') {
      if (open.back().HadVariation) {
        return Fail(Pos, "узел после вариантов: ожидалась \"(\" или \")\"", error);
      }
      Node node;
      if (!ReadNode(node, error)) {
        return false;
      }
      if (open.back().MainLine) {
        mainLine.push_back(std::move(node));
      }
      continue;
    } else {
      return Fail(Pos, "неожиданный символ, ожидалось \";\", \"(\" или \")\"", error);
    }
    // A game or a variation begins with a node.
    ++Pos;
    SkipSpace();
    if (Pos == Text.size() || Text[Pos] != ';') {
      return Fail(Pos, "после \"(\" ожидалась \";\"", error);
    }
  }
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
std::string Shown(std::string_view value) {
  std::string shown;
  for (const char ch : value.substr(0, 24)) {
    shown += (ch == '\r' || ch == '\n') ? ' ' : ch;
  }
  if (value.size() > 24) {
    shown += "...";
  }
  return shown;
}

class Interpreter {
public:
  Interpreter(std::string_view text, const std::vector<Node>& mainLine, GameRecord& record,
              std::string& error)
      : Places(text), MainLine(mainLine), Record(record), Error(error) {}
  bool Run();

private:
  bool Fail(const std::string& where, const std::string& what) {
    Error = Heading + where + ": " + what;
    return false;
  }
  std::string Where(int node, const Property& property, std::size_t value) {
    return "Узел " + std::to_string(node) + ", " + property.Id + "[" +
           Shown(property.Values[value]) + "] (" + Places.At(property.ValueAt[value]) + ")";
  }
  bool ReadBoard(const Node& root);
  bool ReadPoint(int node, const Property& property, std::size_t value, std::string_view text,
                 int& row, int& col);
  bool ReadMoves(int node, const Property& property, std::uint8_t player, bool setup);
  // Puts a dot of the given value on the board, or refuses a cell named before.
  bool Place(int node, const Property& property, std::size_t value, std::uint32_t& place,
             std::uint8_t player, int row, int col);

  static constexpr std::uint32_t NoPlace = 0xFFFFFFFF;
  Placer Places;
  const std::vector<Node>& MainLine;
  GameRecord& Record;
  std::string& Error;
  int Width = 0;
  int Height = 0;
  NamedCells Named{0};
};

bool Interpreter::ReadBoard(const Node& root) {
  const Property* gm = root.Find("GM");
  if (gm == nullptr) {
    Error = std::string(Heading) + "Узел 1: нет свойства GM, игра записи не названа";
    return false;
  }
  int game = 0;
  if (!ParseNumber(gm->Values[0], game) || (game != 40 && game != 4)) {
    return Fail(Where(1, *gm, 0), "запись другой игры; читаются игра в точки (GM[40]) и "
                                  "пять в ряд (GM[4])");
  }
  Record.Kind = game == 40 ? RecordDots : RecordLines;
  Record.LineLength = 5;

  if (const Property* ll = root.Find("LL"); ll != nullptr && Record.Kind == RecordLines) {
    int length = 0;
    if (!ParseNumber(ll->Values[0], length) || length < 3 || length > 6) {
      return Fail(Where(1, *ll, 0), "длина линии не от 3 до 6");
    }
    Record.LineLength = length;
  }

  const Property* sz = root.Find("SZ");
  if (sz == nullptr) {
    if (Record.Kind == RecordDots) {
      Error = std::string(Heading) + "Узел 1: нет свойства SZ, размер доски не указан";
      return false;
    }
    Width = Height = 15; // the board of five-in-a-row when a record names none
  } else {
    const std::string& value = sz->Values[0];
    const std::size_t colon = value.find(':');
    bool ok = false;
    if (colon == std::string::npos) {
      ok = ParseNumber(value, Width);
      Height = Width;
    } else {
      ok = ParseNumber(std::string_view(value).substr(0, colon), Width) &&
           ParseNumber(std::string_view(value).substr(colon + 1), Height);
    }
    if (!ok || Width < 1 || Height < 1) {
      return Fail(Where(1, *sz, 0), "неверный размер доски");
    }
    if (Width > LargestLines || Height > LargestLines) {
      return Fail(Where(1, *sz, 0), "доска больше 64 линий");
    }
  }
  Record.Lines = std::max(Width, Height);
  const int smallest = Record.Kind == RecordDots ? 8 : Record.LineLength;
  if (Record.Lines < smallest) {
    const std::string where = sz != nullptr ? Where(1, *sz, 0) : "Узел 1";
    return Fail(where, "доска меньше " + std::to_string(smallest) + " линий");
  }
  if (Width != Height) {
    Record.Notes.push_back("Доска записи " + std::to_string(Width) + " x " +
                           std::to_string(Height) + " не квадратная: партия поставлена на доску " +
                           std::to_string(Record.Lines) + " x " + std::to_string(Record.Lines));
  }
  return true;
}

bool Interpreter::ReadPoint(int node, const Property& property, std::size_t value,
                            std::string_view text, int& row, int& col) {
  if (text.size() != 2 || LetterValue(text[0]) < 0 || LetterValue(text[1]) < 0) {
    return Fail(Where(node, property, value), "точка пишется двумя буквами a-z, A-Z");
  }
  col = LetterValue(text[0]);
  row = LetterValue(text[1]);
  if (col >= Width || row >= Height) {
    return Fail(Where(node, property, value), "точка вне доски");
  }
  return true;
}

bool Interpreter::Place(int node, const Property& property, std::size_t value, std::uint32_t& place,
                        std::uint8_t player, int row, int col) {
  if (!Named.Name(row, col)) {
    return Fail(Where(node, property, value), TakenText);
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
    std::string_view value = property.Values[i];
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
          !ReadPoint(node, property, i, value.substr(colon + 1), bottom, right)) {
        return false;
      }
      if (bottom < top || right < left) {
        return Fail(Where(node, property, i), "углы прямоугольника перепутаны");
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
    value = value.substr(0, value.find('.'));
    int row = 0;
    int col = 0;
    if (!ReadPoint(node, property, i, value, row, col) ||
        !Place(node, property, i, place, player, row, col)) {
      return false;
    }
  }
  return true;
}

bool Interpreter::Run() {
  Record = GameRecord{};
  Record.FormatName = "SGF";
  if (MainLine.empty()) {
    Error = std::string(Heading) + "В записи нет ни одного узла";
    return false;
  }
  if (!ReadBoard(MainLine[0])) {
    return false;
  }
  Named = NamedCells(Record.Lines);
  const Property* charset = MainLine[0].Find("CA");
  const std::string encoding = charset != nullptr ? Trimmed(charset->Values[0]) : "";
  for (std::size_t n = 0; n < MainLine.size(); ++n) {
    const Node& node = MainLine[n];
    const int number = static_cast<int>(n) + 1;
    Places.Mark(node.At);
    for (int i = 0; i < 2; ++i) {
      const Property* name = node.Find(i == 0 ? "PB" : "PW");
      if (name != nullptr && !Record.HasNames) {
        Record.HasNames = true;
        Record.Names = {"", ""};
      }
      if (name != nullptr) {
        Record.Names[static_cast<std::size_t>(i)] = DecodeSimpleText(name->Values[0], encoding);
      }
    }
    if (const Property* empty = node.Find("AE"); empty != nullptr) {
      return Fail(Where(number, *empty, 0), "снятие точек с доски (AE) не поддерживается");
    }
    // Setup first, whatever the order of the properties, then the moves.
    const struct {
      const char* Id;
      std::uint8_t Player;
      bool Setup;
    } kinds[] = {{"AB", 1, true}, {"AW", 2, true}, {"B", 1, false}, {"W", 2, false}};
    for (const auto& kind : kinds) {
      if (const Property* property = node.Find(kind.Id); property != nullptr) {
        if (!ReadMoves(number, *property, kind.Player, kind.Setup)) {
          return false;
        }
      }
    }
  }
  return true;
}

} // namespace

inline bool ReadSgfWhole(std::string_view text, GameRecord& record, std::string& error) {
  std::vector<Node> mainLine;
  Parser parser(text);
  if (!parser.Parse(mainLine, error)) {
    return false;
  }
  return Interpreter(text, mainLine, record, error).Run();
}

} // namespace sgf
using sgf::ReadSgfWhole;

namespace psq {

namespace {

constexpr const char* PsqHeading = "Ошибка в записи psq\r\n";

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
    ++pos;
  }
}

bool ReadNumber(std::string_view text, std::size_t& pos, int& value) {
  SkipBlanks(text, pos);
  const char* first = text.data() + pos;
  const auto [end, code] = std::from_chars(first, text.data() + text.size(), value);
  if (code != std::errc() || end == first) {
    return false;
  }
  pos = static_cast<std::size_t>(end - text.data());
  SkipBlanks(text, pos);
  return true;
}

// A number of any length, as the clock of a slow engine may run: "-"? digits.
bool SkipNumber(std::string_view text, std::size_t& pos) {
  SkipBlanks(text, pos);
  if (pos < text.size() && text[pos] == '-') {
    ++pos;
  }
  const std::size_t digits = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    ++pos;
  }
  if (pos == digits) {
    return false;
  }
  SkipBlanks(text, pos);
  return true;
}

// "x,y" or "x,y,time".
bool ReadMoveLine(std::string_view line, int& x, int& y) {
  std::size_t pos = 0;
  if (!ReadNumber(line, pos, x) || pos == line.size() || line[pos] != ',') {
    return false;
  }
  ++pos;
  if (!ReadNumber(line, pos, y)) {
    return false;
  }
  if (pos == line.size()) {
    return true;
  }
  if (line[pos] != ',') {
    return false;
  }
  ++pos;
  return SkipNumber(line, pos) && pos == line.size();
}

// A number and a comma: what no name or end mark begins with, only a move.
bool StartsLikeMove(std::string_view line) {
  std::size_t pos = 0;
  return SkipNumber(line, pos) && pos < line.size() && line[pos] == ',';
}

} // namespace

inline bool ReadPsqWhole(std::string_view text, GameRecord& record, std::string& error) {
  record = GameRecord{};
  record.FormatName = "psq";
  record.Kind = RecordLines;
  record.LineLength = 5;
  const std::vector<std::string_view> lines = SplitLines(text);
  const auto fail = [&](std::size_t line, const std::string& what) {
    error = PsqHeading + ("Строка " + std::to_string(line + 1)) + ": " + what;
    return false;
  };

  // 1. "Piskvorky WxH, ..." — only the size matters here.
  constexpr std::string_view Magic = "Piskvorky";
  int width = 0;
  int height = 0;
  {
    const std::string_view header = lines.empty() ? std::string_view() : lines[0];
    std::size_t pos = Magic.size();
    bool ok = header.substr(0, Magic.size()) == Magic && ReadNumber(header, pos, width) &&
              pos < header.size() && (header[pos] == 'x' || header[pos] == 'X');
    if (ok) {
      ++pos;
      ok = ReadNumber(header, pos, height) && (pos == header.size() || header[pos] == ',');
    }
    if (!ok) {
      return fail(0, "ожидалось \"Piskvorky ШxВ\", размер доски");
    }
    if (width < 1 || height < 1 || width > LargestLines || height > LargestLines) {
      return fail(0, "доска не от 1 до 64 линий");
    }
  }
  record.Lines = std::max(width, height);
  if (record.Lines < record.LineLength) {
    return fail(0, "доска меньше 5 линий");
  }
  if (width != height) {
    record.Notes.push_back("Доска записи " + std::to_string(width) + " x " +
                           std::to_string(height) + " не квадратная: партия поставлена на доску " +
                           std::to_string(record.Lines) + " x " + std::to_string(record.Lines));
  }

  // 2. The moves, the players taking turns, the first line of another form ending them;
  // a line begun as a move is one, or the record is broken there.
  constexpr const char* NotAMove = "ожидался ход \"столбец,строка,время\"";
  NamedCells named(record.Lines);
  std::size_t n = 1;
  for (; n < lines.size(); ++n) {
    int x = 0;
    int y = 0;
    if (!StartsLikeMove(lines[n])) {
      break;
    }
    if (!ReadMoveLine(lines[n], x, y)) {
      return fail(n, NotAMove);
    }
    if (x < 1 || y < 1 || x > width || y > height) {
      return fail(n, "точка " + std::to_string(x) + "," + std::to_string(y) + " вне доски");
    }
    if (!named.Name(y - 1, x - 1)) {
      return fail(n, TakenText);
    }
    const auto player = static_cast<std::uint8_t>(record.Moves.size() % 2 == 0 ? 1 : 2);
    const auto place = static_cast<std::uint32_t>(record.Places.size());
    record.Places.push_back("Строка " + std::to_string(n + 1));
    record.Moves.push_back({player, y - 1, x - 1, place});
  }

  // 3. The players' names, when the record keeps them before its "-1"; what follows the
  // "-1" (the rule) is not the game's. A move among the names would be lost: refused.
  std::vector<std::string> names;
  for (; n < lines.size() && lines[n] != "-1"; ++n) {
    if (StartsLikeMove(lines[n])) {
      return fail(n, "ход после имён игроков");
    }
    if (names.size() < 2) {
      names.push_back(DecodeSimpleText(lines[n], ""));
    }
  }
  if (names.size() == 2) {
    record.HasNames = true;
    record.Names = {names[0], names[1]};
  }
  return true;
}

} // namespace psq
using psq::ReadPsqWhole;

} // namespace reference
