/*
 * Turns a stored client into the JSON object of the API, writing absent optional fields as
 * explicit nulls so that each answer has the same keys. The organisation's identifier is left out
 * of the answer.
 */
#include "domains/clients/client_record.h"

namespace ardoxa::clients {

namespace {

// Both branches build a json value, so an empty optional becomes null and not an empty string.
nlohmann::json nullable(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json client_json(const Client& client) {
  return {{"id", client.id},
          {"name", client.name},
          {"email", nullable(client.email)},
          {"phone", nullable(client.phone)},
          {"addressLine1", nullable(client.address_line1)},
          {"addressLine2", nullable(client.address_line2)},
          {"postalCode", nullable(client.postal_code)},
          {"city", nullable(client.city)},
          {"kind", nullable(client.kind)},
          {"siren", nullable(client.siren)},
          {"country", client.country},
          {"archived", client.archived},
          {"anonymizedAt", nullable(client.anonymized_at)}};
}

}  // namespace ardoxa::clients
