// Builds the production content-security policy from the shared policy file
// (config/csp.json): the directives in order, {apiUrl} replaced by the
// service's base address, and the script hash sources appended to script-src.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ardoxa {

struct PolicyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws PolicyError when the file does not have the expected shape.
std::string build_policy(const nlohmann::json& config, std::string_view api_url,
                         std::span<const std::string> script_hashes);

}  // namespace ardoxa
