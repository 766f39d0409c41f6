// Decompression of one embedded asset.
#pragma once

#include <optional>
#include <string>

#include "assets/embedded_asset.h"

namespace ardoxa {

// The asset's content, or nothing when the stored bytes do not decode to
// exactly `asset.size` bytes.
std::optional<std::string> decompress(const EmbeddedAsset& asset);

}  // namespace ardoxa
