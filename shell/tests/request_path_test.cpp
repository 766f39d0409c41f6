#include "assets/request_path.h"

#include <gtest/gtest.h>

namespace ardoxa {
namespace {

struct KeyCase {
  const char* path;
  const char* key;
};

TEST(RequestKey, FollowsThePathRules) {
  const KeyCase cases[] = {
      {"/", "index.html"},
      {"", "index.html"},
      {"/assets/index-abc.css", "assets/index-abc.css"},
      {"/ventes/devis/", "ventes/devis"},  // one trailing slash removed
      {"/ventes//", "ventes/"},            // ...and only one
      {"/mon%20devis.pdf", "mon devis.pdf"},
      {"/%C3%A9t%C3%A9", "\xC3\xA9t\xC3\xA9"},  // "été"
      {"/%c3%a9", "\xC3\xA9"},                  // lower-case escapes
      {"/100%25", "100%"},
      {"/%zz%4", "%zz%4"},  // malformed escapes stay as written
      {"/a%2Fb", "a/b"},
      {"assets/x.js", "assets/x.js"},  // no leading slash to remove
  };
  for (const KeyCase& c : cases) EXPECT_EQ(request_key(c.path), c.key) << "path " << c.path;
}

TEST(RequestKey, ReplacesInvalidUtf8AfterDecoding) {
  const KeyCase cases[] = {
      {"/%FF", "\xEF\xBF\xBD"},
      {"/a%C3", "a\xEF\xBF\xBD"},               // truncated sequence at the end
      {"/%C3%28x", "\xEF\xBF\xBD(x"},           // lead byte followed by a non-continuation
      {"/%E2%82/b", "\xEF\xBF\xBD/b"},          // a truncated 3-byte sequence is one replacement
      {"/%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong form: two replacements
      {"/%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                 // surrogate
      {"/%F4%90%80%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
      {"/%F0%9F%93%84", "\xF0\x9F\x93\x84"},  // a valid 4-byte character is kept
  };
  for (const KeyCase& c : cases) EXPECT_EQ(request_key(c.path), c.key) << "path " << c.path;
}

TEST(LookupCandidates, TriesTheKeyThenHtmlThenIndexThenThePage) {
  const auto candidates = lookup_candidates("docs/guide");
  EXPECT_EQ(candidates[0], "docs/guide");
  EXPECT_EQ(candidates[1], "docs/guide.html");
  EXPECT_EQ(candidates[2], "docs/guide/index.html");
  EXPECT_EQ(candidates[3], "index.html");
}

}  // namespace
}  // namespace ardoxa
