// The signature step: the PNG checks, the signature served back, and the
// stamp drawn from the identity, following it.
#include <gtest/gtest.h>

#include "domains/company/png_image.h"
#include "onboarding_fixtures.h"

namespace ardoxa::testing {
namespace {

// Checks over HTTP the two images a company puts on its documents. A signature is uploaded as
// Base64 PNG, refused with a code when malformed, and otherwise served back byte for byte. A stamp
// is not uploaded: it is drawn from the saved identity, so it is absent until one exists and
// changes with it. The broken images are made by altering single bytes of one small valid PNG.
json signature(const std::string& image, const std::string& source = "DRAWN") {
  return {{"imagePngBase64", image}, {"source", source}};
}

TEST(CompanySignature, AcceptsOnlyAPng) {
  TestService service;
  const std::string owner = service.new_owner("signe@b.fr");
  const std::string png = *company::decode_base64(kTinyPng);
  std::string bad_crc = png;
  // A PNG starts with 8 signature bytes, then the IHDR chunk: length at 8, type at 12, 13 data
  // bytes from 16, and its CRC at 29. Flipping one bit here breaks the checksum and leaves the
  // dimensions intact.
  bad_crc[29] ^= 1;
  std::string zero_width = png;
  // The width is a big-endian number in bytes 16 to 19, so this clears its lowest byte.
  zero_width[19] = 0;
  // Base64 turns 3 bytes into 4 characters: the 210,000 added bytes alone make 280,000, and the
  // PNG in front takes the text over the limit. It still starts as a valid PNG, so size is what
  // gets it refused.
  std::string big = company::encode_base64(png + std::string(210'000, 'x'));
  struct Bad {
    const char* comment;
    json body;
    const char* code;
  };
  for (const Bad& bad : std::vector<Bad>{
           {"not Base64", signature("pas du base64 !"), "SIGNATURE_INVALIDE"},
           {"Base64 without its padding", signature(std::string(kTinyPng).substr(0, 94)),
            "SIGNATURE_INVALIDE"},
           {"empty", signature(""), "SIGNATURE_INVALIDE"},
           {"more than 280000 characters", signature(big), "SIGNATURE_INVALIDE"},
           {"a JPEG", signature(company::encode_base64("\xff\xd8\xff\xe0 JFIF")), "PAS_UN_PNG"},
           {"a broken header", signature(company::encode_base64(bad_crc)), "PAS_UN_PNG"},
           {"no width", signature(company::encode_base64(zero_width)), "PAS_UN_PNG"},
           {"an unknown source", signature(kTinyPng, "SCAN"), "SOURCE_INVALIDE"},
           {"an unknown key",
            {{"imagePngBase64", kTinyPng}, {"source", "DRAWN"}, {"at", 1}},
            "CHAMP_INCONNU"},
       }) {
    SCOPED_TRACE(bad.comment);
    const Answer answer = service.call("PUT", "/company/signature", bad.body, owner);
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.error(), bad.code);
  }
  // None of the refusals stored anything: the image is not found and onboarding reports no
  // signature.
  EXPECT_EQ(service.call("GET", "/company/signature", std::nullopt, owner).status, 404);
  EXPECT_TRUE(service.call("GET", "/onboarding", std::nullopt, owner).data()["signature"].is_null());

  // PHOTO differs from the helper's default of DRAWN, so reading it back below proves that the
  // source sent was the one kept.
  ASSERT_EQ(service.call("PUT", "/company/signature", signature(kTinyPng, "PHOTO"), owner).status, 204);
  const Answer served = service.call("GET", "/company/signature", std::nullopt, owner);
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.header("Content-Type"), "image/png");
  EXPECT_EQ(served.body, png);
  const json saved = service.call("GET", "/onboarding", std::nullopt, owner).data()["signature"];
  EXPECT_EQ(saved["source"], "PHOTO");
  EXPECT_TRUE(saved["createdAt"].get<std::string>().ends_with("Z"));
}

TEST(CompanyStamp, IsDrawnFromTheIdentityAndFollowsIt) {
  TestService service;
  const std::string owner = service.new_owner("signe@b.fr");
  // Without an identity there is nothing to draw, so the answer is 404 and not an empty image.
  EXPECT_EQ(service.call("GET", "/company/stamp", std::nullopt, owner).status, 404);
  ASSERT_EQ(service.call("PUT", "/company/identity", identity(), owner).status, 204);
  const Answer first = service.call("GET", "/company/stamp", std::nullopt, owner);
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.header("Content-Type"), "image/png");
  EXPECT_TRUE(company::is_png(first.body));
  // The same identity gives the same bytes.
  EXPECT_EQ(service.call("GET", "/company/stamp", std::nullopt, owner).body, first.body);

  json moved = identity();
  moved["city"] = "Villeurbanne";
  moved["postalCode"] = "69100";
  ASSERT_EQ(service.call("PUT", "/company/identity", moved, owner).status, 204);
  // No call asks for a redraw: saving the new address is enough for the next GET to return another
  // image.
  EXPECT_NE(service.call("GET", "/company/stamp", std::nullopt, owner).body, first.body);
  json without_siret = moved;
  without_siret["siret"] = nullptr;
  without_siret["source"] = "MANUAL";
  ASSERT_EQ(service.call("PUT", "/company/identity", without_siret, owner).status, 204);
  const Answer shorter = service.call("GET", "/company/stamp", std::nullopt, owner);
  EXPECT_TRUE(company::is_png(shorter.body));
  // One line less: a lower image.
  const auto height = [](const std::string& png) {
    // The height is big-endian in bytes 20 to 23. The low two are enough below 65536: 0x01 and
    // 0x2C give 256 + 44 = 300. The casts matter where char is signed, since a byte above 127
    // would otherwise count as negative.
    return (static_cast<unsigned char>(png[22]) << 8) | static_cast<unsigned char>(png[23]);
  };
  EXPECT_LT(height(shorter.body), height(first.body));
}

}  // namespace
}  // namespace ardoxa::testing
