#pragma once
// File-system services that every host of the engine answers the same way.

#include <cstdint>
#include <optional>
#include <string>

namespace sys {

// Free bytes available to the user on the volume holding path. A path that does not
// exist yet is looked up through its folder, so a file about to be created can be
// asked about. nullopt when neither can be found.
std::optional<std::uint64_t> VolumeFreeSpace(const std::string& path);

} // namespace sys
