// Checks over the table generated from the real web build.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "assets/asset_server.h"
#include "assets/brotli_decode.h"
#include "assets/content_type.h"
#include "assets/embedded_assets.h"
#include "policy/policy_builder.h"
#include "policy/script_hash.h"

namespace ardoxa {
namespace {

// An empty table would let the loop pass without checking anything, hence the assertion before it.
TEST(EmbeddedTable, EveryAssetDecodesToItsRecordedSize) {
  const auto assets = embedded::assets();
  ASSERT_FALSE(assets.empty());
  for (const EmbeddedAsset& asset : assets) {
    SCOPED_TRACE(std::string(asset.key));
    EXPECT_FALSE(asset.key.starts_with('/'));
    // Compression may enlarge small content a little: an asset of 10 bytes may take up to 26.
    EXPECT_LE(asset.compressed_size, asset.size + 16);
    const auto content = decompress(asset);
    // Stops here on a failed decode, since the next line reads the content.
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->size(), asset.size);
  }
}

TEST(EmbeddedTable, TypesTheBuildOutput) {
  for (const EmbeddedAsset& asset : embedded::assets()) {
    SCOPED_TRACE(std::string(asset.key));
    const std::pair<std::string_view, std::string_view> expected[] = {
        {".html", "text/html"},   {".js", "text/javascript"}, {".mjs", "text/javascript"},
        {".css", "text/css"},     {".svg", "image/svg+xml"},  {".wasm", "application/wasm"},
        {".woff2", "font/woff2"},
    };
    // A key with another suffix passes unchecked; the list covers the types a page depends on to
    // load.
    for (const auto& [suffix, type] : expected) {
      if (asset.key.ends_with(suffix)) {
        EXPECT_EQ(asset.content_type, type);
      }
    }
  }
}

// The hashes are computed again from the decoded scripts, in table order. They must equal the
// recorded list, order included, and the recorded policy must equal one rebuilt from the policy
// file with them.
TEST(EmbeddedTable, PolicyListsTheHashOfEveryEmbeddedScript) {
  std::vector<std::string> expected;
  for (const EmbeddedAsset& asset : embedded::assets()) {
    if (is_script_key(asset.key)) expected.push_back(script_hash_source(*decompress(asset)));
  }
  ASSERT_FALSE(expected.empty());
  const std::vector<std::string> recorded(embedded::script_hashes().begin(),
                                          embedded::script_hashes().end());
  EXPECT_EQ(recorded, expected);

  std::ifstream in(ARDOXA_POLICY_FILE);
  EXPECT_EQ(embedded::policy(), build_policy(nlohmann::json::parse(in), ARDOXA_API_URL, expected));
  const std::string policy(embedded::policy());
  // Cuts the policy down to the script-src directive, up to its semicolon, so a hash listed under
  // another directive does not count. If the directive is absent, substr throws and the test
  // fails.
  const auto script_src = policy.substr(policy.find("script-src "));
  for (const std::string& hash : expected) {
    EXPECT_NE(script_src.substr(0, script_src.find(';')).find(hash), std::string::npos) << hash;
  }
}

TEST(EmbeddedTable, ThePageAndWhatItLinksAreServedAsThemselves) {
  const AppContextResult built = build_app_context(embedded::assets(), embedded::policy());
  ASSERT_NE(built.context, nullptr) << built.error;
  const AssetServer server(built.context->assets, built.context->policy);

  const AssetAnswer page = server.serve("/");
  ASSERT_TRUE(page.found);
  EXPECT_EQ(page.key, "index.html");
  EXPECT_EQ(page.policy, embedded::policy());
  const AssetAnswer deep = server.serve("/clients/42/devis/7/edition");
  EXPECT_EQ(deep.key, "index.html");
  EXPECT_EQ(deep.content_type, "text/html");
  EXPECT_EQ(deep.policy, embedded::policy());

  // Every "/..." the page refers to is an asset of its own, not the fallback.
  const std::regex reference(R"((?:src|href)="/([^"]+)\")");
  // The captured part has no leading slash, so href="/assets/a.css" gives "assets/a.css", the form
  // of an asset key. The set drops repeated links.
  std::set<std::string> linked;
  for (auto it = std::sregex_iterator(page.body.begin(), page.body.end(), reference);
       it != std::sregex_iterator(); ++it) {
    linked.insert((*it)[1]);
  }
  ASSERT_FALSE(linked.empty());
  bool has_stylesheet = false;
  for (const std::string& key : linked) {
    const AssetAnswer answer = server.serve("/" + key);
    // A missing asset would also be answered, but with the page and the key "index.html";
    // comparing keys is what reveals it.
    EXPECT_EQ(answer.key, key);
    if (key.ends_with(".css")) {
      has_stylesheet = true;
      EXPECT_EQ(answer.content_type, "text/css");
      EXPECT_TRUE(answer.policy.empty());
    }
  }
  // Makes sure the stylesheet checks in the loop ran at least once.
  EXPECT_TRUE(has_stylesheet);
}

}  // namespace
}  // namespace ardoxa
