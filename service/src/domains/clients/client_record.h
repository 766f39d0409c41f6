// A client as the service keeps and answers it. Other modules read a client
// of the caller's organisation with `clients::find` (client_store.h).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ardoxa::clients {

inline constexpr const char* kProfessional = "PROFESSIONNEL";
inline constexpr const char* kPrivate = "PARTICULIER";

// What a creation or a change gives, once cleaned (client_input.h).
struct ClientInput {
  std::string name;
  std::optional<std::string> email;  // lower case
  std::optional<std::string> phone;
  std::optional<std::string> address_line1;
  std::optional<std::string> address_line2;
  std::optional<std::string> postal_code;
  std::optional<std::string> city;
  std::optional<std::string> kind;   // PARTICULIER, PROFESSIONNEL or null
  std::optional<std::string> siren;  // 9 digits, professional clients only
  std::string country;               // two capital letters
};

struct Client : ClientInput {
  std::string id;
  std::string organization_id;
  bool archived = false;
  std::optional<std::string> anonymized_at;  // set once anonymised; final

  bool anonymized() const { return anonymized_at.has_value(); }
};

// The client record of the API: id, name, email, phone, addressLine1,
// addressLine2, postalCode, city, kind, siren, country, archived, anonymizedAt.
nlohmann::json client_json(const Client& client);

}  // namespace ardoxa::clients
