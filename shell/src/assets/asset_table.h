// Lookup of embedded assets by exact key.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_map>

#include "assets/embedded_asset.h"

namespace ardoxa {

class AssetTable {
 public:
  explicit AssetTable(std::span<const EmbeddedAsset> assets);

  const EmbeddedAsset* find(std::string_view key) const;
  std::size_t size() const { return index_.size(); }
  std::span<const EmbeddedAsset> entries() const { return assets_; }

  // True when two entries share one key (the later one is not reachable).
  bool has_duplicate_keys() const { return index_.size() != assets_.size(); }

 private:
  std::span<const EmbeddedAsset> assets_;
  std::unordered_map<std::string_view, const EmbeddedAsset*> index_;
};

}  // namespace ardoxa
