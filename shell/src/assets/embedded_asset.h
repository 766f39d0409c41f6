// One file of the web build as stored in the executable.
#pragma once

#include <cstddef>
#include <string_view>

namespace ardoxa {

struct EmbeddedAsset {
  std::string_view key;  // path inside the web build, without a leading "/"
  const unsigned char* compressed;
  std::size_t compressed_size;
  std::size_t size;  // uncompressed
  std::string_view content_type;
};

}  // namespace ardoxa
