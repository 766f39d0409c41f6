/*
 * Joins the directives into one policy string, separated by "; ", while checking each entry's
 * shape. The text grows during the loop, but an error throws, so a caller never receives a partial
 * policy. Hash sources are copied as given, so they must already carry their quotes.
 */
#include "policy/policy_builder.h"

#include <nlohmann/json.hpp>

namespace ardoxa {
namespace {

constexpr std::string_view kApiUrlPlaceholder = "{apiUrl}";

std::string fill(std::string source, std::string_view api_url) {
  // Resumes after the inserted address, so a placeholder inside api_url itself is not expanded and
  // the loop ends.
  for (auto at = source.find(kApiUrlPlaceholder); at != std::string::npos;
       at = source.find(kApiUrlPlaceholder, at + api_url.size())) {
    source.replace(at, kApiUrlPlaceholder.size(), api_url);
  }
  return source;
}

}  // namespace

std::string build_policy(const nlohmann::json& config, std::string_view api_url,
                         std::span<const std::string> script_hashes) {
  const auto directives = config.find("directives");
  if (directives == config.end() || !directives->is_array() || directives->empty()) {
    throw PolicyError("the policy file has no \"directives\" list");
  }
  std::string policy;
  bool has_script_src = false;
  for (const nlohmann::json& directive : *directives) {
    // Order matters: the size is checked before [0] and [1] are read, as indexing past the end of
    // a const array is undefined in this library.
    if (!directive.is_array() || directive.size() != 2 || !directive[0].is_string() ||
        !directive[1].is_array()) {
      throw PolicyError("each directive must be [name, [sources...]]: " + directive.dump());
    }
    const auto name = directive[0].get<std::string>();
    if (!policy.empty()) policy += "; ";
    policy += name;
    for (const nlohmann::json& source : directive[1]) {
      if (!source.is_string()) throw PolicyError("a source of " + name + " is not a string");
      policy += ' ';
      policy += fill(source.get<std::string>(), api_url);
    }
    if (name == "script-src") {
      has_script_src = true;
      for (const std::string& hash : script_hashes) {
        policy += ' ';
        policy += hash;
      }
    }
  }
  // Without this directive the hashes would have been dropped silently.
  if (!has_script_src) throw PolicyError("the policy file has no script-src directive");
  return policy;
}

}  // namespace ardoxa
