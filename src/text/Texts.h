#pragma once
// The catalogue of the texts the user sees. Every layer takes its texts from here, the
// engine included, so this header knows nothing of a window toolkit: a translation is a
// function that a backend installs (the Qt backend installs Qt's), and without one every
// text is the Russian source, which is what gorvel-cli and the tests of the rules see.

#include <initializer_list>
#include <string>
#include <string_view>

namespace txt {

// One text: the context groups it for the translator; Source is the Russian text.
struct TText {
  const char* Context;
  const char* Source;
};

#define GORVEL_TEXT(context, source)                                                           \
  ::txt::TText { context, source }
#define X(name, text) inline constexpr TText name = text;
#include "text/Catalogue.h"
#undef X

// Every text of the catalogue, for the check that each one is translated.
inline constexpr const TText* All[] = {
#define X(name, text) &name,
#include "text/Catalogue.h"
#undef X
};
#undef GORVEL_TEXT

// The translation of source in context; an empty answer means none, and the source is
// shown.
using TTranslator = std::string (*)(const char* context, const char* source);

// Installs the translation (nullptr: Russian). Set by the interface thread only, before
// a search starts; workers never show texts.
void SetTranslator(TTranslator translator);

// The text in the current language.
std::string Tr(const TText& text);

// The text with %1, %2 ... replaced by the arguments, in one pass: what an argument
// brings with it (a file name with "%2" in it) is never replaced again.
std::string Format(const TText& text, std::initializer_list<std::string_view> arguments);

// The same for a text that is already in its language.
std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> arguments);

} // namespace txt
