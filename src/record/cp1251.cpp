#include "record/cp1251.h"

#include <cerrno>
#include <iconv.h>

namespace record {

namespace {

// One conversion descriptor per call: iconv state must not be shared between threads,
// and the texts converted here are a few short lines.
class Converter {
public:
  Converter(const char* to, const char* from) : Cd(iconv_open(to, from)) {}
  ~Converter() {
    if (Ready()) {
      iconv_close(Cd);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Ready() const { return Cd != reinterpret_cast<iconv_t>(-1); }

  // Converts text; at each character that cannot be converted, "?" is written and
  // skipFrom tells how many input bytes to pass over.
  template <typename Skip> std::string Run(std::string_view text, Skip skipFrom) {
    std::string out;
    if (!Ready()) {
      // Without the code-page module nothing can be converted faithfully; keep ASCII.
      for (const char ch : text) {
        out += static_cast<unsigned char>(ch) < 0x80 ? ch : '?';
      }
      return out;
    }
    out.reserve(text.size() * 2 + 4);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t done = iconv(Cd, &in, &inLeft, &outPtr, &outLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (done != static_cast<std::size_t>(-1)) {
        break;
      }
      if (error == E2BIG) {
        continue;
      }
      // EILSEQ: a character the target lacks, or a malformed sequence; EINVAL: a
      // sequence cut short at the end of the text.
      out += '?';
      const std::size_t skip = error == EINVAL ? inLeft : skipFrom(in, inLeft);
      in += skip;
      inLeft -= skip;
      iconv(Cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

private:
  iconv_t Cd;
};

// The length of the UTF-8 sequence at text, or 1 for a byte that starts none.
std::size_t Utf8SequenceLength(const char* text, std::size_t left) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length > left) {
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      return 1;
    }
  }
  return length;
}

} // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
  Converter converter("WINDOWS-1251", "UTF-8");
  return converter.Run(utf8, Utf8SequenceLength);
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  Converter converter("UTF-8", "WINDOWS-1251");
  return converter.Run(cp1251, [](const char*, std::size_t) { return std::size_t{1}; });
}

} // namespace record
