#pragma once
// What every data-file target shares: the input becomes one file in a scratch assets folder
// that the loader then reads, the way the game reads it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace cb {
class Resources;
}

namespace cb::fuzz {

// Writes the bytes to <scratch assets>/<relativeName> and answers the reader of that folder.
const Resources& placeDataFile(const std::string& relativeName, const std::uint8_t* data, std::size_t size);

}  // namespace cb::fuzz
