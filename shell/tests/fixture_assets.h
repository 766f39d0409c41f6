// A small in-memory asset table, compressed the way the asset tool does.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "assets/embedded_asset.h"

namespace ardoxa::testing {

class FixtureAssets {
 public:
  // Files as (key, content); content types are sniffed like the tool does.
  FixtureAssets(std::initializer_list<std::pair<std::string, std::string>> files);
  FixtureAssets(const FixtureAssets&) = delete;
  FixtureAssets& operator=(const FixtureAssets&) = delete;

  std::span<const EmbeddedAsset> entries() const { return assets_; }

 private:
  struct File {
    std::string key;
    std::string compressed;
  };
  std::vector<File> files_;
  std::vector<EmbeddedAsset> assets_;
};

std::string brotli_compress(const std::string& content);

}  // namespace ardoxa::testing
