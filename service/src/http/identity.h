// Who is calling: the user behind a valid bearer token.
#pragma once

#include <optional>
#include <string>

namespace ardoxa {

struct Identity {
  std::string user_id;
  std::string organization_id;
  std::string role;  // "ADMIN" or "FIELD"
  std::string display_name;
  std::optional<std::string> email;
  std::string token_digest;

  bool is_owner() const { return role == "ADMIN"; }
};

}  // namespace ardoxa
