/*
 * Tests how a content type is chosen for an asset key and the first bytes of its content, and
 * which keys count as scripts. A known extension decides first; the leading bytes are looked at
 * next, and application/octet-stream is the answer when neither tells.
 */
#include "assets/content_type.h"

#include <gtest/gtest.h>

#include <string>

namespace ardoxa {
namespace {

std::string_view type_of(std::string_view key, const std::string& head) {
  return content_type_for(key, {reinterpret_cast<const unsigned char*>(head.data()), head.size()});
}

// Puts the signature at bytes 36 to 39, so 40 bytes is the shortest head that holds it.
std::string icc_profile_head() {
  std::string head(40, '\0');
  head.replace(36, 4, "acsp");
  return head;
}

struct TypeCase {
  const char* key;
  // A std::string can hold zero bytes, but only when built with a length. A plain literal stops at
  // its first zero: "wOF2\0\1\0\0" arrives here as the four bytes "wOF2".
  std::string head;
  const char* type;
};

TEST(ContentType, ComesFromTheExtensionThenFromTheFirstBytes) {
  const TypeCase cases[] = {
      {"index.html", "<!doctype html>", "text/html"},
      {"docs/GUIDE.HTML", "", "text/html"},
      {"assets/index-abc.js", "", "text/javascript"},
      {"assets/pdf.worker.min-abc.mjs", "", "text/javascript"},
      {"assets/index-abc.css", "", "text/css"},
      {"favicon.svg", "<svg", "image/svg+xml"},
      {"manifest.json", "{}", "application/json"},
      {"assets/index-abc.js", std::string("\0asm", 4), "text/javascript"},  // extension first
      {"pdfjs/wasm/openjpeg.wasm", std::string("\0asm\1\0\0\0", 8), "application/wasm"},
      {"pdfjs/wasm/qcms_bg", std::string("\0asm\1\0\0\0", 8), "application/wasm"},
      {"assets/InterVariable-abc.woff2", "wOF2\0\1\0\0", "font/woff2"},
      {"pdfjs/standard_fonts/LiberationSans-Regular.ttf", std::string("\0\1\0\0\0\x10", 6),
       "font/ttf"},
      {"pdfjs/standard_fonts/FoxitDingbats.pfb", "\x80\x01", "application/octet-stream"},
      {"pdfjs/iccs/CGATS001Compat-v2-micro.icc", icc_profile_head(), "application/vnd.iccprofile"},
      {"pdfjs/cmaps/Adobe-Japan1-UCS2.bcmap", "\xE0\x01", "application/octet-stream"},
      {"image.png", "\x89PNG\r\n\x1a\n", "image/png"},
      {"short", std::string("\0as", 3), "application/octet-stream"},  // too short to match
      {"empty", "", "application/octet-stream"},
      {"archive.html.br", "\x0b\x02", "application/octet-stream"},  // last extension counts
  };
  for (const TypeCase& c : cases) EXPECT_EQ(type_of(c.key, c.head), c.type) << c.key;
}

// The dot and the last extension both count: "assets/app.js.map" ends in .map, and "js" has no
// extension at all.
TEST(ContentType, ScriptsArePlainAndModuleScripts) {
  EXPECT_TRUE(is_script_key("assets/index-abc.js"));
  EXPECT_TRUE(is_script_key("assets/pdf.worker.min-abc.mjs"));
  EXPECT_TRUE(is_script_key("pdfjs/wasm/openjpeg_nowasm_fallback.js"));
  EXPECT_FALSE(is_script_key("assets/index-abc.css"));
  EXPECT_FALSE(is_script_key("assets/app.js.map"));
  EXPECT_FALSE(is_script_key("js"));
}

}  // namespace
}  // namespace ardoxa
