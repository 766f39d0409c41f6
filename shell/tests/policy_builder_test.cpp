/*
 * Checks how a policy is built from the shared JSON file, how scripts are hashed for it, and which
 * finished policies are accepted. The build tests pass parsed JSON, an address and ready-made hash
 * sources, so they do not depend on the hashing tested separately.
 */
#include "policy/policy_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/app_context.h"
#include "policy/script_hash.h"

namespace ardoxa {
namespace {

nlohmann::json shared_policy_file() {
  // A file that cannot be opened reads as empty input, so the parse throws and the test fails
  // there.
  std::ifstream in(ARDOXA_POLICY_FILE);
  return nlohmann::json::parse(in);
}

TEST(BuildPolicy, WritesTheSharedDirectivesWithAddressAndScriptHashes) {
  const std::vector<std::string> hashes{"'sha256-AAAA'", "'sha256-BBBB'"};
  // The whole string is compared, so directive order and separators count, as does the lack of a
  // final semicolon.
  EXPECT_EQ(build_policy(shared_policy_file(), "https://api.example.test", hashes),
            "default-src 'self'; "
            "script-src 'self' 'wasm-unsafe-eval' 'sha256-AAAA' 'sha256-BBBB'; "
            "connect-src 'self' https://api.example.test blob:; "
            "img-src 'self' blob: data:; "
            "media-src 'self' blob:; "
            "font-src 'self'; "
            "style-src 'self'; "
            "worker-src 'self' blob:; "
            "frame-src blob:; "
            "object-src 'none'; "
            "base-uri 'none'; "
            "form-action 'none'; "
            "frame-ancestors 'none'");
}

TEST(BuildPolicy, RejectsFilesOfAnotherShape) {
  const char* broken[] = {
      R"({})",
      R"({"directives": []})",
      R"({"directives": [["default-src"]]})",
      R"({"directives": [["default-src", "'self'"]]})",
      R"({"directives": [["default-src", [1]]]})",
      R"({"directives": [["default-src", ["'self'"]]]})",  // no script-src
  };
  for (const char* text : broken) {
    // Each text is valid JSON, so the exception has to come from build_policy, not from the
    // parser.
    EXPECT_THROW(build_policy(nlohmann::json::parse(text), "http://x", {}), PolicyError) << text;
  }
}

TEST(ScriptHash, IsTheBase64Sha256OfTheBytes) {
  // Known digests: SHA-256 of "" and of "abc".
  EXPECT_EQ(script_hash_source(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  EXPECT_EQ(script_hash_source("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
}

TEST(PolicyProblem, AcceptsOnlyAHeaderSafePolicyWithItsKeyDirectives) {
  EXPECT_EQ(policy_problem("default-src 'self'; script-src 'self'"), std::nullopt);
  EXPECT_EQ(policy_problem("img-src 'self'; default-src 'self'; script-src 'self'"), std::nullopt);
  // The last case only ends in the required name, so a plain substring search would wrongly accept
  // it.
  const char* invalid[] = {
      "",
      "default-src 'self'; script-src 'self'\r\nX-Injected: 1",
      "default-src 'self'; script-src 'self' caf\xC3\xA9",
      "script-src 'self'",
      "default-src 'self'",
      "xdefault-src 'self'; script-src 'self'",
  };
  for (const char* policy : invalid) EXPECT_NE(policy_problem(policy), std::nullopt) << policy;
}

}  // namespace
}  // namespace ardoxa
