/*
 * Collects the about box lines, leaving out details that are empty, then pads each to a minimum
 * width and joins them with line breaks.
 */
#include "ui/about.h"
#include "text/Texts.h"

#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t AboutLineWidth = 22;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so one per code point: two
// Cyrillic letters take 4 bytes but count as 2, and PadRight adds 20 blanks to reach 22.
std::size_t CodePoints(const std::string& utf8) {
  std::size_t n = 0;
  for (const unsigned char ch : utf8) {
    if ((ch & 0xC0) != 0x80) {
      ++n;
    }
  }
  return n;
}

// Blanks up to the width in characters, not bytes: most of the text is Cyrillic.
std::string PadRight(std::string text, std::size_t width) {
  const std::size_t length = CodePoints(text);
  if (length < width) {
    text.append(width - length, ' ');
  }
  return text;
}

} // namespace

std::string AboutText(const AboutDetails& details) {
  std::vector<std::string> lines = {"Gorvel v0.35.020"};
  if (!details.Toolkit.empty()) {
    lines.push_back(txt::Format(txt::AboutToolkit, {details.Toolkit}));
  }
  lines.push_back(txt::Tr(txt::AboutLicence));
  lines.push_back("GPL-3.0-or-later");
  if (!details.Author.empty()) {
    lines.push_back(txt::Format(txt::AboutAuthor, {details.Author}));
  }
  if (!details.Contact.empty()) {
    lines.push_back(txt::Tr(txt::AboutReports1));
    lines.push_back(txt::Tr(txt::AboutReports2));
    lines.push_back(txt::Tr(txt::AboutReports3));
    lines.push_back("mailto:" + details.Contact);
  }
  std::string text;
  for (const std::string& line : lines) {
    // Empty only before the first line, so the breaks fall between lines and none leads or trails.
    if (!text.empty()) {
      text += "\r\n";
    }
    text += PadRight(line, AboutLineWidth);
  }
  return text;
}
