// Answers requests on the asset scheme from the embedded table.
#pragma once

#include <string>
#include <string_view>

#include "assets/asset_table.h"

namespace ardoxa {

struct AssetAnswer {
  bool found = false;
  // The key that was served, or when nothing was found the key the request named.
  std::string key;
  std::string body;
  std::string_view content_type;
  // The Content-Security-Policy header value; empty for assets that carry none.
  std::string_view policy;
};

class AssetServer {
 public:
  // Both arguments must outlive the server.
  AssetServer(const AssetTable& assets, std::string_view policy)
      : assets_(assets), policy_(policy) {}

  // The embedded asset a request path resolves to, or nullptr.
  const EmbeddedAsset* resolve(std::string_view path) const;

  AssetAnswer serve(std::string_view path) const;

 private:
  // The first of a request key's lookup candidates that is embedded, or nullptr.
  const EmbeddedAsset* find_for_key(const std::string& key) const;

  const AssetTable& assets_;
  std::string_view policy_;
};

}  // namespace ardoxa
