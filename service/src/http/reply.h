// What a handler answers: a JSON object (the server adds `serverTime`), no
// body (204), or raw bytes with their content type.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ardoxa {

struct Reply {
  int status = 200;
  std::optional<nlohmann::json> json;
  std::string bytes;
  std::string content_type;
  std::vector<std::pair<std::string, std::string>> headers;

  static Reply object(nlohmann::json body, int status = 200);
  static Reply no_content();
  static Reply file(std::string bytes, std::string content_type);
};

}  // namespace ardoxa
