// The web build embedded in the executable (source generated at build time
// by tools/embed_assets.cpp).
#pragma once

#include <span>
#include <string_view>

#include "assets/embedded_asset.h"

namespace ardoxa::embedded {

std::span<const EmbeddedAsset> assets();

// The production policy: config/csp.json with the service address and the
// hash sources of every embedded script.
std::string_view policy();

// The hash sources of the embedded scripts, in key order.
std::span<const std::string_view> script_hashes();

}  // namespace ardoxa::embedded
