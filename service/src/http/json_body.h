// Reading a JSON request body field by field. Every field must be read
// exactly once; finish() refuses any field the operation does not know.
// Absent and null are the same. Codes: JSON_INVALIDE (not a JSON object),
// CHAMP_MANQUANT, TYPE_INVALIDE, CHAMP_INCONNU; all with status 400.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ardoxa {

class JsonBody {
public:
  // An empty body reads as the empty object.
  static JsonBody parse(std::string_view text);
  explicit JsonBody(nlohmann::json object);

  std::string text(const std::string& name);
  std::optional<std::string> optional_text(const std::string& name);
  long long integer(const std::string& name);
  std::optional<long long> optional_integer(const std::string& name);
  std::optional<bool> optional_boolean(const std::string& name);
  bool boolean(const std::string& name);
  // A nested object or list as it came, for its own reading; none when absent or null.
  std::optional<nlohmann::json> optional_json(const std::string& name);
  // A list or an object, as given: its items are the caller's to check.
  std::optional<nlohmann::json> optional_array(const std::string& name);
  std::optional<nlohmann::json> optional_object(const std::string& name);
  // Whether the body names the field at all, null included (for records
  // sent whole, where a missing field is refused). Reads nothing.
  bool names(const std::string& name) const;

  void finish() const;

private:
  const nlohmann::json* take(const std::string& name);

  nlohmann::json object_;
  std::set<std::string> read_;
};

}  // namespace ardoxa
