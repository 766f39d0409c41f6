/*
 * Answers a SIRET from a table compiled into the program and shapes the answer for the client.
 * directory_lookup scans the table and turns the matching row into a DirectoryAnswer;
 * lookup_result then derives the suggested territory and trade pack from the postal code and
 * activity code inside that answer. An empty text in the table becomes null on the way out, so the
 * client never has to tell "" from unknown. Nothing here changes at run time, so both functions
 * can be called in any number and order.
 */
#include "domains/company/directory.h"

#include <array>

#include "ardoxa/rules/validation/activity_codes.h"
#include "ardoxa/rules/validation/territories.h"

namespace ardoxa::company {
namespace {

using nlohmann::json;

// The views point into string literals, which live as long as the program. The table fills the
// members by position, so reordering them means reordering each row.
struct Establishment {
  std::string_view siret;
  std::string_view status;
  // Empty: not given by the directory.
  std::string_view legal_name;
  std::string_view address_line1;
  std::string_view address_line2;
  std::string_view postal_code;
  std::string_view city;
  std::string_view legal_form_code;
  std::string_view naf_code;
  std::string_view naf_nomenclature;
  std::string_view activity_start;
};

// Invented establishments; the numbers pass the SIRET checks.
constexpr std::array<Establishment, 8> kDirectory = {{
    {"84231576000012", "FOUND", "Menuiserie Démo", "12 rue des Tanneurs", "", "69007", "Lyon", "5499",
     "43.32A", "NAFRev2", "2015-03-02"},
    {"90145283300022", "FOUND", "Réunion Froid Services", "8 chemin des Letchis", "ZA de Pierrefonds",
     "97410", "Saint-Pierre", "5710", "33.12Z", "NAFRev2", "2024-06-15"},
    // Numbered as La Poste's establishments: digits adding up to a multiple of 5.
    {"35600000048202", "FOUND", "Comptoir Philatélique du Louvre", "52 rue du Louvre", "", "75001", "Paris",
     "5599", "47.78C", "NAFRev2", "2011-01-01"},
    {"88765432100017", "FOUND", "Cabinet Lemoine Conseil", "3 cours de l'Intendance", "2e étage", "33000",
     "Bordeaux", "5498", "69.20Z", "NAF2025", "2021-04-12"},
    {"78945612300031", "FOUND", "Maçonnerie Santoni", "Route de Mezzavia", "", "20090", "Ajaccio", "5499",
     "43.99C", "NAFRev2", "2009-07-01"},
    // A sole trader whose name and address are not published.
    {"81234567800047", "MASKED", "", "", "", "31000", "Toulouse", "1000", "43.21A", "NAFRev2", "2020-02-03"},
    {"83456789000019", "CLOSED", "Plâtrerie Morel", "27 boulevard Guist'hau", "", "44000", "Nantes", "5499",
     "43.31Z", "NAFRev2", "2012-05-14"},
    {"85678912300028", "UNAVAILABLE", "", "", "", "", "", "", "", "", ""},
}};

json text_or_null(std::string_view text) { return text.empty() ? json(nullptr) : json(std::string(text)); }

}  // namespace

DirectoryAnswer directory_lookup(std::string_view siret) {
  for (const Establishment& known : kDirectory) {
    // The comparison is exact: "842 315 760 00012" with its spaces would match no row, which is
    // why the SIRET has to be normalised first.
    if (known.siret != siret) continue;
    DirectoryAnswer answer{std::string(known.status), nullptr, std::nullopt};
    // Returning before the identity is filled leaves it null as a whole, rather than an object
    // full of null fields.
    if (known.status == "UNAVAILABLE") return answer;
    answer.identity = {{"siret", std::string(known.siret)},
                       {"legalName", text_or_null(known.legal_name)},
                       {"addressLine1", text_or_null(known.address_line1)},
                       {"addressLine2", text_or_null(known.address_line2)},
                       {"postalCode", text_or_null(known.postal_code)},
                       {"city", text_or_null(known.city)},
                       {"legalFormCode", text_or_null(known.legal_form_code)},
                       {"nafCode", text_or_null(known.naf_code)},
                       {"nafNomenclature", text_or_null(known.naf_nomenclature)},
                       {"source", "SIRENE"}};
    if (!known.activity_start.empty()) answer.activity_start = std::string(known.activity_start);
    return answer;
  }
  // Same null identity as UNAVAILABLE; only the status tells the two apart.
  return {"NOT_FOUND", nullptr, std::nullopt};
}

json lookup_result(const DirectoryAnswer& answer) {
  json territory = nullptr;
  json trade_pack = nullptr;
  // Guards the lookups below: the identity is const here, and operator[] on a const JSON value
  // needs an object that holds the key. directory_lookup sets all the keys whenever it sets an
  // object.
  if (answer.identity.is_object()) {
    const json& postal_code = answer.identity["postalCode"];
    if (postal_code.is_string()) {
      if (const auto found = rules::TerritoryOfPostalCode(postal_code.get<std::string>())) {
        territory = std::string(rules::TerritoryCode(*found));
      }
    }
    const json& code = answer.identity["nafCode"];
    const json& nomenclature = answer.identity["nafNomenclature"];
    // The code is read within its nomenclature, so one without the other suggests nothing. A
    // MASKED row still gets this far: 81234567800047 has no name but does have 31000 and 43.21A.
    if (code.is_string() && nomenclature.is_string()) {
      if (const auto named = rules::NafNomenclatureNamed(nomenclature.get<std::string>())) {
        if (const auto pack = rules::TradePackOfActivity(*named, code.get<std::string>())) {
          trade_pack = std::string(rules::TradePackCode(*pack));
        }
      }
    }
  }
  return {{"status", answer.status},
          {"identity", answer.identity},
          {"suggestedTerritory", territory},
          {"suggestedActivityStart", answer.activity_start ? json(*answer.activity_start) : json(nullptr)},
          {"suggestedTradePack", trade_pack}};
}

}  // namespace ardoxa::company
