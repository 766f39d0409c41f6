/*
 * Indexes entries by key without copying them, so the array behind the span must outlive the
 * table.
 */
#include "assets/asset_table.h"

namespace ardoxa {

AssetTable::AssetTable(std::span<const EmbeddedAsset> assets) : assets_(assets) {
  index_.reserve(assets.size());
  // A repeated key keeps its first entry.
  for (const EmbeddedAsset& asset : assets) index_.emplace(asset.key, &asset);
}

const EmbeddedAsset* AssetTable::find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : it->second;
}

}  // namespace ardoxa
