/*
 * Turns a request path into a key, tries the key's candidates in order against the table, and
 * decompresses the first match on each call.
 */
#include "assets/asset_server.h"

#include "assets/brotli_decode.h"
#include "assets/request_path.h"

namespace ardoxa {

const EmbeddedAsset* AssetServer::find_for_key(const std::string& key) const {
  for (const std::string& candidate : lookup_candidates(key)) {
    if (const EmbeddedAsset* asset = assets_.find(candidate)) return asset;
  }
  return nullptr;
}

const EmbeddedAsset* AssetServer::resolve(std::string_view path) const {
  return find_for_key(request_key(path));
}

AssetAnswer AssetServer::serve(std::string_view path) const {
  AssetAnswer answer;
  answer.key = request_key(path);
  const EmbeddedAsset* asset = find_for_key(answer.key);
  if (asset == nullptr) return answer;
  // The candidate that matched may differ from the key requested.
  answer.key = std::string(asset->key);
  std::optional<std::string> body = decompress(*asset);
  // A failed decompression leaves found false, with the stored key and no body.
  if (!body) return answer;
  answer.found = true;
  answer.body = std::move(*body);
  answer.content_type = asset->content_type;
  if (asset->key.ends_with(".html")) answer.policy = policy_;
  return answer;
}

}  // namespace ardoxa
