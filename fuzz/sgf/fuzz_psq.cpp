// libFuzzer target of the .psq reader and writer (the checks: record_checks.h).

#include "record_checks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzchecks::CheckReader(std::string_view(reinterpret_cast<const char*>(data), size),
                          exchange::ReadPsq, exchange::WritePsq, true);
  return 0;
}
