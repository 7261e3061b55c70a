#include "exchange/text_decoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace exchange {

namespace {

std::string Lowered(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') {
      ch = static_cast<char>(ch - 'A' + 'a');
    }
  }
  return text;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string text;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      text += ch;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

// Through iconv; false when the charset is unknown to it.
bool ConvertWithIconv(std::string_view bytes, const std::string& charset, std::string& text) {
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return false;
  }
  std::string input(bytes);
  char* in = input.data();
  std::size_t inLeft = input.size();
  char buffer[256];
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
    text.append(buffer, static_cast<std::size_t>(out - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A byte the charset does not know, or a sequence cut short.
      text += '?';
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  return true;
}

} // namespace

void CutToWholeCharacters(std::string& bytes) {
  // The last lead byte among the last four, and whether its character is complete.
  std::size_t lead = bytes.size();
  while (lead > 0 && bytes.size() - lead < 4 &&
         (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) {
    --lead;
  }
  if (lead == 0) {
    return;
  }
  const auto first = static_cast<unsigned char>(bytes[lead - 1]);
  const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  if (length > 1 && bytes.size() - (lead - 1) < length) {
    bytes.resize(lead - 1);
  }
}

bool ValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int more = 0;
    unsigned long code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      more = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      more = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      more = 3;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(more) >= bytes.size()) {
      return false;
    }
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point.
    static const unsigned long smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[more] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      return false;
    }
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

std::string DecodeSimpleText(std::string_view bytes, const std::string& charset) {
  const std::string name = Lowered(charset);
  std::string text;
  if ((name.empty() || name == "utf-8" || name == "utf8") && ValidUtf8(bytes)) {
    text = std::string(bytes);
  } else if (name.empty() || name == "utf-8" || name == "utf8" || name == "iso-8859-1" ||
             name == "latin1" || !ConvertWithIconv(bytes, charset, text) || !ValidUtf8(text)) {
    // iconv passes some malformed input through unchanged; Latin-1 is the format's own
    // default and maps every byte.
    text = Latin1ToUtf8(bytes);
  }
  // A name stays on one line; other control characters are kept, so that a name
  // written by this program reads back the same.
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

} // namespace exchange
