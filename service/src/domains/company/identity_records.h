// The company identity: read strictly from saveIdentity and stored cleaned
// (the SIRET without spaces, texts trimmed, an empty complement null).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "http/json_body.h"

namespace ardoxa::company {

struct CompanyIdentity {
  std::optional<std::string> siret;
  std::string legal_name;
  std::string address_line1;
  std::optional<std::string> address_line2;
  std::string postal_code;
  std::string city;
  std::string legal_form_code;
  std::optional<std::string> naf_code;
  std::optional<std::string> naf_nomenclature;
  std::string source;  // SIRENE or MANUAL
};

// Every field of its kind, or 400 with the field's code: SIRET_INVALIDE,
// NOM_INVALIDE, ADRESSE_INVALIDE, COMPLEMENT_INVALIDE, CODE_POSTAL_INVALIDE,
// VILLE_INVALIDE, FORME_JURIDIQUE_INVALIDE, CODE_ACTIVITE_INVALIDE,
// NOMENCLATURE_INVALIDE, ACTIVITE_ET_NOMENCLATURE (one without the other),
// SOURCE_INVALIDE. Finishes the body.
CompanyIdentity read_identity(JsonBody& body);

nlohmann::json to_json(const CompanyIdentity& identity);

// A SIRET as printed: "842 315 760 00012" (other texts as they are).
std::string grouped_siret(const std::string& siret);

}  // namespace ardoxa::company
