/*
 * Tests how a request path becomes an answer: key, content type, policy and uncompressed body. The
 * fixture packs a few files into an asset table and puts a server on top; most checks send paths
 * through serve(). Two further tests build their own server, to see what is answered when the page
 * is absent or an asset does not decode to its recorded size.
 */
#include "assets/asset_server.h"

#include <gtest/gtest.h>

#include "fixture_assets.h"

namespace ardoxa {
namespace {

using testing::FixtureAssets;

constexpr std::string_view kPolicy = "default-src 'self'; script-src 'self' 'sha256-x'";
const std::string kPage = "<!doctype html><title>Ardoxa</title>";
// The length is given because the content starts with a zero byte: without it the string would be
// empty.
const std::string kWasm("\0asm\1\0\0\0", 8);

class AssetServerTest : public ::testing::Test {
 protected:
  // The declaration order matters: table_ is built from files_ and server_ from table_, and
  // members are initialised from top to bottom.
  FixtureAssets files_{
      {"index.html", kPage},
      {"assets/index-abc.css", "body{}"},
      {"assets/index-abc.js", "export{}"},
      {"docs/guide.html", "<p>guide</p>"},
      {"manual/index.html", "<p>manual</p>"},
      {"mon devis.txt", "devis"},
      {"pdfjs/wasm/openjpeg.wasm", kWasm},
  };
  AssetTable table_{files_.entries()};
  AssetServer server_{table_, kPolicy};
};

struct ServeCase {
  const char* path;
  const char* key;
  const char* content_type;
  bool has_policy;
};

// The cases cover the lookup steps. An exact key is served as it is, "/docs/guide" finds
// "docs/guide.html", "/manual" finds "manual/index.html", and a path that matches nothing, such as
// "/ventes/devis/2024/42/edition", gets the page so that the page can route it.
TEST_F(AssetServerTest, ServesAssetsAndFallsBackToThePage) {
  const ServeCase cases[] = {
      {"/", "index.html", "text/html", true},
      {"", "index.html", "text/html", true},
      {"/index.html", "index.html", "text/html", true},
      {"/ventes/devis/2024/42/edition", "index.html", "text/html", true},
      {"/assets/index-abc.css", "assets/index-abc.css", "text/css", false},
      {"/assets/index-abc.js", "assets/index-abc.js", "text/javascript", false},
      {"/assets/", "index.html", "text/html", true},
      {"/docs/guide", "docs/guide.html", "text/html", true},
      {"/manual", "manual/index.html", "text/html", true},
      {"/manual/", "manual/index.html", "text/html", true},
      {"/mon%20devis.txt", "mon devis.txt", "application/octet-stream", false},
      {"/pdfjs/wasm/openjpeg.wasm", "pdfjs/wasm/openjpeg.wasm", "application/wasm", false},
      {"/%FF", "index.html", "text/html", true},
  };
  for (const ServeCase& c : cases) {
    SCOPED_TRACE(c.path);
    const AssetAnswer answer = server_.serve(c.path);
    ASSERT_TRUE(answer.found);
    EXPECT_EQ(answer.key, c.key);
    EXPECT_EQ(answer.content_type, c.content_type);
    // HTML answers carry the policy; scripts, styles and other files have an empty one.
    EXPECT_EQ(answer.policy, c.has_policy ? kPolicy : "");
  }
}

TEST_F(AssetServerTest, AnswersWithTheUncompressedContent) {
  EXPECT_EQ(server_.serve("/").body, kPage);
  EXPECT_EQ(server_.serve("/assets/index-abc.css").body, "body{}");
  EXPECT_EQ(server_.serve("/pdfjs/wasm/openjpeg.wasm").body, kWasm);
}

TEST(AssetServer, FailsWithTheRequestKeyWhenThePageIsMissing) {
  FixtureAssets files{{"assets/app.css", "body{}"}};
  AssetTable table(files.entries());
  AssetServer server(table, kPolicy);
  // The key in a failed answer is the decoded path without its outer slashes:
  // "/ventes/mon%20devis/" gives "ventes/mon devis". Other assets are still served without the
  // page.
  const AssetAnswer answer = server.serve("/ventes/mon%20devis/");
  EXPECT_FALSE(answer.found);
  EXPECT_EQ(answer.key, "ventes/mon devis");
  EXPECT_TRUE(answer.body.empty());
  EXPECT_TRUE(server.serve("/assets/app.css").found);
}

TEST(AssetServer, RefusesAnAssetWhoseBytesDoNotDecodeToItsSize) {
  FixtureAssets files{{"index.html", kPage}};
  // Works on a copy of the entries, so that one size can be changed.
  std::vector<EmbeddedAsset> broken(files.entries().begin(), files.entries().end());
  broken[0].size += 1;  // recorded size disagrees with the content
  AssetTable table(broken);
  AssetServer server(table, kPolicy);
  const AssetAnswer answer = server.serve("/");
  EXPECT_FALSE(answer.found);
  EXPECT_EQ(answer.key, "index.html");
}

}  // namespace
}  // namespace ardoxa
