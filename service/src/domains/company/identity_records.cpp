/*
 * Turns the body of saveIdentity into a CompanyIdentity, and that record back into JSON.
 * read_identity checks field by field and throws at the first one it refuses, so with several bad
 * fields the order of the checks decides which code the client sees. What is kept is the cleaned
 * value from the rule checks where they give one, not the text as typed. to_json writes the same
 * field names that read_identity reads, with null for an absent optional.
 */
#include "domains/company/identity_records.h"

#include "ardoxa/rules/validation/activity_codes.h"
#include "ardoxa/rules/validation/company_identifiers.h"
#include "ardoxa/rules/validation/territories.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa::company {
namespace {

using nlohmann::json;

constexpr int kAddressMax = 200;

// Shared by the required texts: the caller gives the length limit and the code to refuse with, and
// gets the checker's cleaned value back.
std::string plain_name(JsonBody& body, const std::string& name, int max, const char* code) {
  const auto checked = rules::CheckText(rules::PlainName(max), body.text(name));
  if (!checked.ok()) throw refused(code);
  return checked.value();
}

json optional(const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); }

}  // namespace

CompanyIdentity read_identity(JsonBody& body) {
  CompanyIdentity identity;
  if (const auto siret = body.optional_text("siret")) {
    const auto checked = rules::CheckSiret(*siret);
    if (!checked.ok()) throw refused("SIRET_INVALIDE");
    identity.siret = checked.value();
  }
  identity.legal_name = plain_name(body, "legalName", 200, "NOM_INVALIDE");
  identity.address_line1 = plain_name(body, "addressLine1", kAddressMax, "ADRESSE_INVALIDE");
  // A complement of spaces only counts as absent and stays unset, instead of being refused as an
  // invalid text.
  if (const auto complement = body.optional_text("addressLine2"); complement && !trim(*complement).empty()) {
    const auto checked = rules::CheckText(rules::PlainName(kAddressMax), *complement);
    if (!checked.ok()) throw refused("COMPLEMENT_INVALIDE");
    identity.address_line2 = checked.value();
  }
  identity.postal_code = body.text("postalCode");
  if (!rules::IsPostalCode(identity.postal_code)) throw refused("CODE_POSTAL_INVALIDE");
  identity.city = plain_name(body, "city", 100, "VILLE_INVALIDE");
  identity.legal_form_code = body.text("legalFormCode");
  if (!rules::IsLegalFormCode(identity.legal_form_code)) throw refused("FORME_JURIDIQUE_INVALIDE");
  if (const auto code = body.optional_text("nafCode")) {
    // Normalising also validates: no result means the code is not one, and the next line refuses
    // it.
    identity.naf_code = rules::NormalizeActivityCode(*code);
    if (!identity.naf_code) throw refused("CODE_ACTIVITE_INVALIDE");
  }
  identity.naf_nomenclature = body.optional_text("nafNomenclature");
  if (identity.naf_nomenclature && !rules::NafNomenclatureNamed(*identity.naf_nomenclature)) {
    throw refused("NOMENCLATURE_INVALIDE");
  }
  // Both or neither: "43.32A" without a nomenclature is refused, and so is a nomenclature without
  // a code. The check has to follow both reads.
  if (identity.naf_code.has_value() != identity.naf_nomenclature.has_value()) {
    throw refused("ACTIVITE_ET_NOMENCLATURE");
  }
  identity.source = body.text("source");
  if (identity.source != "SIRENE" && identity.source != "MANUAL") throw refused("SOURCE_INVALIDE");
  body.finish();
  return identity;
}

json to_json(const CompanyIdentity& identity) {
  return {{"siret", optional(identity.siret)},
          {"legalName", identity.legal_name},
          {"addressLine1", identity.address_line1},
          {"addressLine2", optional(identity.address_line2)},
          {"postalCode", identity.postal_code},
          {"city", identity.city},
          {"legalFormCode", identity.legal_form_code},
          {"nafCode", optional(identity.naf_code)},
          {"nafNomenclature", optional(identity.naf_nomenclature)},
          {"source", identity.source}};
}

std::string grouped_siret(const std::string& siret) {
  // Besides leaving other texts alone, this keeps substr in range: substr(9) throws on a text
  // shorter than nine characters.
  if (siret.size() != 14) return siret;
  return siret.substr(0, 3) + " " + siret.substr(3, 3) + " " + siret.substr(6, 3) + " " + siret.substr(9);
}

}  // namespace ardoxa::company
