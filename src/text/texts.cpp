/*
 * Finds a text through one installed function pointer and fills its numbered places; Format
 * translates first and substitutes afterwards, so a translation may put the arguments in another
 * order.
 */
#include "text/Texts.h"

namespace txt {

namespace {
TTranslator Current = nullptr;
} // namespace

void SetTranslator(TTranslator translator) {
  Current = translator;
}

std::string Tr(const TText& text) {
  if (Current == nullptr) {
    return text.Source;
  }
  std::string translated = Current(text.Context, text.Source);
  return translated.empty() ? std::string(text.Source) : translated;
}

std::string Substitute(std::string_view pattern,
                       std::initializer_list<std::string_view> arguments) {
  std::string result;
  result.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char ch = pattern[i];
    // A marker has one digit: "%12" is argument 1 followed by "2". A marker without its argument
    // stays as written, like a lone "%".
    if (ch == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < arguments.size()) {
        result += *(arguments.begin() + n);
        ++i;
        continue;
      }
    }
    result += ch;
  }
  return result;
}

std::string Format(const TText& text, std::initializer_list<std::string_view> arguments) {
  return Substitute(Tr(text), arguments);
}

} // namespace txt
