#pragma once
// The text of the about box. Only what is true goes in: a build that names no author or
// contact shows none.

#include <string>

struct AboutDetails {
  std::string Toolkit; // "Qt 6.4.2"; empty when there is no window toolkit
  std::string Author;
  std::string Contact; // an e-mail address
};

// Lines separated by "\r\n", each padded with blanks to at least 22 characters.
std::string AboutText(const AboutDetails& details);
