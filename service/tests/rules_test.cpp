// The small pure pieces: input rules of the session operations, text
// handling, instants, secrets and CORS.
#include <gtest/gtest.h>

#include <set>

#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/session/input_rules.h"
#include "domains/session/pairing_codes.h"
#include "http/api_error.h"
#include "http/cors.h"
#include "text/utf8.h"

namespace ardoxa {
namespace {

TEST(SessionRules, EmailAddresses) {
  EXPECT_EQ(session_rules::email("  Jean.Dupont+devis@Exemple.FR "), "jean.dupont+devis@exemple.fr");
  EXPECT_EQ(session_rules::email("o'brien@sub.domaine-test.fr"), "o'brien@sub.domaine-test.fr");
  // Each address breaks the expected shape in one place, such as a domain without a dot, a doubled
  // dot or an accented letter. The last one is well formed but 250 + 5 = 255 characters long, so
  // its length alone must refuse it.
  for (const std::string& bad : std::vector<std::string>{"", "jean", "jean@", "@b.fr", "jean@b", "jean@b.f", "jean@b.f1", "je an@b.fr",
                                "jean..d@b.fr", ".jean@b.fr", "jean'@b.fr", "jean@-b.fr", "jean@b..fr",
                                "jéan@b.fr", std::string(250, 'a') + "@b.fr"}) {
    EXPECT_THROW(session_rules::email(bad), ApiError) << bad;
  }
}

TEST(SessionRules, NamesAndCodes) {
  EXPECT_EQ(session_rules::organization_name("\u00a0 SARL Dupont\t"), "SARL Dupont");
  EXPECT_EQ(session_rules::display_name(std::string(60, 'e')), std::string(60, 'e'));
  // Three characters plus 57 make 60, the longest name accepted, while size() counts 61 because é
  // takes two bytes in UTF-8.
  EXPECT_EQ(session_rules::display_name("Zoé" + std::string(57, 'x')).size(), 61u);  // é counts once
  EXPECT_THROW(session_rules::display_name(std::string(61, 'e')), ApiError);
  EXPECT_THROW(session_rules::display_name(" \t "), ApiError);
  EXPECT_THROW(session_rules::display_name("a\u007fb"), ApiError);
  EXPECT_THROW(session_rules::organization_name(std::string(121, 'o')), ApiError);

  EXPECT_EQ(session_rules::sign_in_code(" 12 34\u00a056 "), "123456");
  // The last entry is six full-width digits: the count is right, but only ASCII digits pass.
  for (const std::string bad : {"12345", "1234567", "12345a", "１２３４５６"}) {
    EXPECT_THROW(session_rules::sign_in_code(bad), ApiError) << bad;
  }
  // Normalizing drops separators and raises case without checking length, since ten characters
  // come back here although generated codes have eight.
  EXPECT_EQ(pairing_codes::normalize("ab2c-d3ef gh"), "AB2CD3EFGH");
  EXPECT_THROW(session_rules::pairing_code(""), ApiError);
  EXPECT_THROW(session_rules::pairing_code(std::string(21, 'A')), ApiError);
}

TEST(Text, CharactersNotBytes) {
  EXPECT_EQ(char_count("Démo 👷"), 6u);
  // Two characters are four bytes here; a cut after two bytes would keep only é.
  EXPECT_EQ(cut_chars("éàü", 2), "éà");
  EXPECT_EQ(trim("\u3000\ufeff Démo \u202f"), "Démo");
  // U+0085 is stored as two bytes, both above 0x7F, so a check for bytes below 0x20 would miss it.
  EXPECT_TRUE(has_control_character("a\u0085b"));
  // The explicit length keeps the zero byte; built from the bare literal, the string would end
  // after a.
  EXPECT_TRUE(has_control_character(std::string("a\0b", 3)));
  EXPECT_FALSE(has_control_character("a b é"));
}

TEST(Instants, RoundTripInUtc) {
  const auto instant = parse_iso_utc("2026-03-01T23:59:58.125Z");
  // Stops the test here on a failed parse, before the empty optional is dereferenced.
  ASSERT_TRUE(instant);
  EXPECT_EQ(iso_utc(*instant), "2026-03-01T23:59:58.125Z");
  EXPECT_EQ(iso_utc(*parse_iso_utc("2024-02-29T00:00:00Z")), "2024-02-29T00:00:00.000Z");
  // 2025 is not a leap year, and the date is refused rather than rolled over to 1 March.
  EXPECT_FALSE(parse_iso_utc("2025-02-29T00:00:00Z"));
  EXPECT_FALSE(parse_iso_utc("2025-01-01T00:00:00+01:00"));
  EXPECT_FALSE(parse_iso_utc("demain"));
}

TEST(Secrets, CodesUseTheirAlphabetAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string code = random_string(pairing_codes::kAlphabet, pairing_codes::kLength);
    ASSERT_EQ(code.size(), 8u);
    EXPECT_EQ(code.find_first_not_of(pairing_codes::kAlphabet), std::string::npos);
    seen.insert(code);
  }
  // The set drops duplicates, so 200 entries mean no code came up twice.
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_NE(random_token(), random_token());
  const std::string uuid = new_uuid();
  EXPECT_EQ(uuid.size(), 36u);
  // Index 14 opens the third group (8 + 1 + 4 + 1 characters precede it) and holds the UUID
  // version, 4 for random ones.
  EXPECT_EQ(uuid[14], '4');
}

TEST(Cors, OnlyTheApplicationOrigins) {
  EXPECT_TRUE(cors::allowed_origin("ardoxa://localhost"));
  EXPECT_TRUE(cors::allowed_origin("http://127.0.0.1:1420"));
  EXPECT_TRUE(cors::allowed_origin("http://localhost:1420"));
  // The match is on the whole origin: another port, another scheme, a longer host or a trailing
  // slash is enough to refuse it.
  for (const std::string origin : {"", "null", "http://localhost:1421", "https://localhost:1420",
                                   "ardoxa://localhost.evil", "http://127.0.0.1:1420/"}) {
    EXPECT_FALSE(cors::allowed_origin(origin)) << origin;
  }
}

}  // namespace
}  // namespace ardoxa
