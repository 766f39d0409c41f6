/*
 * Parses a request body into a JSON object and hands out its fields with type checks, throwing a
 * refusal at the first mismatch. The typed readers go through take, which records the name asked
 * for, and finish compares the body's keys with that record. So finish has to come after all the
 * reads, optional ones included, or it refuses fields the operation knows.
 */
#include "http/json_body.h"

#include <climits>

#include "http/api_error.h"

namespace ardoxa {

JsonBody JsonBody::parse(std::string_view text) {
  // A blank body becomes an empty object, so a required field then fails with CHAMP_MANQUANT
  // rather than JSON_INVALIDE.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return JsonBody(nlohmann::json::object());
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded() || !value.is_object()) throw refused("JSON_INVALIDE");
  return JsonBody(std::move(value));
}

JsonBody::JsonBody(nlohmann::json object) : object_(std::move(object)) {}

const nlohmann::json* JsonBody::take(const std::string& name) {
  // Recorded before the lookup, so a field sent as null counts as read and finish accepts it.
  read_.insert(name);
  const auto found = object_.find(name);
  if (found == object_.end() || found->is_null()) return nullptr;
  return &*found;
}

std::string JsonBody::text(const std::string& name) {
  auto value = optional_text(name);
  if (!value) throw refused("CHAMP_MANQUANT");
  return *value;
}

std::optional<std::string> JsonBody::optional_text(const std::string& name) {
  const nlohmann::json* value = take(name);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw refused("TYPE_INVALIDE");
  return value->get<std::string>();
}

long long JsonBody::integer(const std::string& name) {
  auto value = optional_integer(name);
  if (!value) throw refused("CHAMP_MANQUANT");
  return *value;
}

std::optional<long long> JsonBody::optional_integer(const std::string& name) {
  const nlohmann::json* value = take(name);
  if (!value) return std::nullopt;
  // Parsed non-negative integers are stored as unsigned, so the upper bound is checked before the
  // cast: 9223372036854775808 is refused, not wrapped to a negative.
  if (value->is_number_unsigned()) {
    if (value->get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) {
      throw refused("TYPE_INVALIDE");
    }
    return static_cast<long long>(value->get<unsigned long long>());
  }
  // A number written with a fraction is a float to the parser, so 3.0 is refused.
  if (!value->is_number_integer()) throw refused("TYPE_INVALIDE");
  return value->get<long long>();
}

std::optional<bool> JsonBody::optional_boolean(const std::string& name) {
  const nlohmann::json* value = take(name);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) throw refused("TYPE_INVALIDE");
  return value->get<bool>();
}

bool JsonBody::boolean(const std::string& name) {
  auto value = optional_boolean(name);
  if (!value) throw refused("CHAMP_MANQUANT");
  return *value;
}

std::optional<nlohmann::json> JsonBody::optional_json(const std::string& name) {
  const nlohmann::json* value = take(name);
  if (!value) return std::nullopt;
  return *value;
}

std::optional<nlohmann::json> JsonBody::optional_array(const std::string& name) {
  const nlohmann::json* value = take(name);
  if (!value) return std::nullopt;
  if (!value->is_array()) throw refused("TYPE_INVALIDE");
  return *value;
}

std::optional<nlohmann::json> JsonBody::optional_object(const std::string& name) {
  const nlohmann::json* value = take(name);
  if (!value) return std::nullopt;
  if (!value->is_object()) throw refused("TYPE_INVALIDE");
  return *value;
}

bool JsonBody::names(const std::string& name) const { return object_.contains(name); }

void JsonBody::finish() const {
  for (const auto& item : object_.items()) {
    // A key that was only tested with names was not recorded, so it is refused here, even when its
    // value is null.
    if (!read_.contains(item.key())) throw refused("CHAMP_INCONNU");
  }
}

}  // namespace ardoxa
