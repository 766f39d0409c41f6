// Everything the shell needs before it opens its window: identity, window
// list, security policy and asset table.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/identity.h"
#include "assets/asset_table.h"
#include "assets/embedded_asset.h"

namespace ardoxa {

struct AppContext {
  AppContext(std::span<const EmbeddedAsset> asset_entries, std::string_view policy_value)
      : policy(policy_value), assets(asset_entries) {}

  AppIdentity identity = kIdentity;
  std::vector<WindowSettings> windows{kMainWindow};
  std::string policy;
  AssetTable assets;
};

struct AppContextResult {
  std::unique_ptr<AppContext> context;  // null on failure
  std::string error;
};

// Why a policy cannot be sent as a header, or nothing when it can.
std::optional<std::string> policy_problem(std::string_view policy);

AppContextResult build_app_context(std::span<const EmbeddedAsset> assets, std::string_view policy);

}  // namespace ardoxa
