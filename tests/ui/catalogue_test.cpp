// The catalogue of user texts: the Russian source without a translation, the
// substitution of arguments, and no text the user sees written anywhere else.

#include "text/Texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(Catalogue, SubstitutesEachArgumentOnceAndLeavesTheRest) {
  const struct {
    const char* pattern;
    std::vector<std::string> arguments;
    const char* expected;
  } rows[] = {
      {"Файл %1 не найден", {"a.gvl"}, "Файл a.gvl не найден"},
      // What an argument brings is never replaced again.
      {"%1 и %2", {"%2", "x"}, "%2 и x"},
      {"Позиция: %1,%2", {"-1", "16"}, "Позиция: -1,16"},
      {"%2 %1 %1", {"a", "b"}, "b a a"},
      // A number with no argument, a lone or final percent sign stay as they are.
      {"%1 %3", {"a"}, "a %3"},
      {"100% и %", {}, "100% и %"},
      {"%0 %a", {"x"}, "%0 %a"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pattern);
    std::vector<std::string_view> views(row.arguments.begin(), row.arguments.end());
    std::string got;
    switch (views.size()) {
    case 0:
      got = txt::Substitute(row.pattern, {});
      break;
    case 1:
      got = txt::Substitute(row.pattern, {views[0]});
      break;
    default:
      got = txt::Substitute(row.pattern, {views[0], views[1]});
    }
    EXPECT_EQ(got, row.expected);
  }
}

TEST(Catalogue, RussianWithoutATranslatorAndTheTranslationWithOne) {
  txt::SetTranslator(nullptr);
  EXPECT_EQ(txt::Tr(txt::GameOver), " Игра окончена");
  EXPECT_EQ(txt::Format(txt::BadLine, {"7"}), "Ошибка в файле\r\nСтрока:7\r\nЗагрузка прекращена");

  txt::SetTranslator([](const char* context, const char* source) -> std::string {
    if (std::string(context) == "Messages" && std::string(source) == " Игра окончена") {
      return " Game over";
    }
    return {};
  });
  EXPECT_EQ(txt::Tr(txt::GameOver), " Game over");
  // An empty answer means no translation: the source is shown.
  EXPECT_EQ(txt::Tr(txt::NoMoveMade), "Ход не сделан");
  txt::SetTranslator(nullptr);
  EXPECT_EQ(txt::Tr(txt::GameOver), " Игра окончена");
}

// True when a line of C++ holds a string or character literal with a Cyrillic letter
// (UTF-8 lead bytes 0xD0 to 0xD3) outside a comment.
bool HasCyrillicLiteral(const std::string& line) {
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto ch = static_cast<unsigned char>(line[i]);
    if (quote == 0) {
      if (ch == '/' && i + 1 < line.size() && line[i + 1] == '/') {
        return false;
      }
      if (ch == '"' || ch == '\'') {
        quote = static_cast<char>(ch);
      }
    } else if (ch == '\\') {
      ++i;
    } else if (ch == static_cast<unsigned char>(quote)) {
      quote = 0;
    } else if (ch >= 0xD0 && ch <= 0xD3) {
      return true;
    }
  }
  return false;
}

TEST(Catalogue, TheCheckForTextsFindsLiteralsAndNotComments) {
  const struct {
    const char* line;
    bool found;
  } rows[] = {
      {R"(Host.ShowMessage("Файл не найден");)", true},
      {R"(x = "a\"б";)", true},
      {R"(// "Файл не найден")", false},
      {R"(f("x"); // "Файл")", false},
      {R"(s = "a//b" + "в";)", true},
      {R"(c = '"'; d = "е";)", true},
      {R"(plain("ascii");)", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(HasCyrillicLiteral(row.line), row.found) << row.line;
  }
}

TEST(Catalogue, NoTextTheUserSeesIsWrittenOutsideIt) {
  const std::filesystem::path src = std::filesystem::path(GORVEL_SOURCE_DIR) / "src";
  const std::filesystem::path catalogue = src / "text" / "Catalogue.h";
  std::vector<std::string> offenders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::filesystem::path& path = entry.path();
    if (!entry.is_regular_file() || path == catalogue ||
        (path.extension() != ".cpp" && path.extension() != ".h")) {
      continue;
    }
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (HasCyrillicLiteral(line)) {
        offenders.push_back(path.lexically_relative(src).string() + ":" + std::to_string(number) +
                            ": " + line);
      }
    }
  }
  EXPECT_TRUE(offenders.empty()) << "texts outside src/text/Catalogue.h:\n"
                                 << [&] {
                                      std::string all;
                                      for (const std::string& o : offenders) {
                                        all += o + "\n";
                                      }
                                      return all;
                                    }();
}

} // namespace
