/*
 * Reads the client sent in a JSON body and returns it cleaned, or throws the code of the first
 * field that fails. Each raw value is held in a local until the body is closed, then goes through
 * a shared field rule whose result, not the raw text, is stored. The one rule that spans two
 * fields comes last, once both are known to be valid alone.
 */
#include "domains/clients/client_input.h"

#include "ardoxa/rules/validation/company_identifiers.h"
#include "ardoxa/rules/validation/email_address.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "http/api_error.h"

namespace ardoxa::clients {

namespace {

// Joins a rule's result to this module's codes: a failed check becomes a refusal with the given
// code, a passed one yields its cleaned value. T may itself be optional, as for the e-mail
// address.
template <typename T>
T passed(const rules::Checked<T>& checked, const char* code) {
  if (!checked.ok()) throw refused(code);
  return checked.value();
}

}  // namespace

ClientInput read_client_input(JsonBody& body) {
  ClientInput input;
  // The body is read whole (an unknown key is refused) before any value is checked.
  const std::string name = body.text("name");
  const auto email = body.optional_text("email");
  const auto phone = body.optional_text("phone");
  const auto line1 = body.optional_text("addressLine1");
  const auto line2 = body.optional_text("addressLine2");
  const auto postal_code = body.optional_text("postalCode");
  const auto city = body.optional_text("city");
  const auto kind = body.optional_text("kind");
  const auto siren = body.optional_text("siren");
  const auto country = body.optional_text("country");
  body.finish();

  input.name = passed(rules::CheckText(rules::TextField(1, 120), name), "NOM_CLIENT_INVALIDE");
  input.email = passed(rules::CheckOptionalEmailAddress(email), "EMAIL_INVALIDE");
  input.phone = passed(rules::CheckOptionalText(rules::OptionalText(20), phone), "TELEPHONE_INVALIDE");
  input.address_line1 = passed(rules::CheckOptionalText(rules::OptionalText(120), line1), "ADRESSE_INVALIDE");
  input.address_line2 = passed(rules::CheckOptionalText(rules::OptionalText(120), line2), "ADRESSE_INVALIDE");
  input.postal_code =
      passed(rules::CheckOptionalText(rules::OptionalText(10), postal_code), "CODE_POSTAL_INVALIDE");
  input.city = passed(rules::CheckOptionalText(rules::OptionalText(80), city), "VILLE_INVALIDE");
  if (kind && *kind != kPrivate && *kind != kProfessional) throw refused("TYPE_CLIENT_INVALIDE");
  input.kind = kind;
  input.siren = passed(rules::CheckOptionalSiren(siren), "SIREN_INVALIDE");
  input.country = passed(rules::CheckCountryCode(country), "PAYS_INVALIDE");
  // Comparing an empty optional with a value counts as different, so a SIREN sent without a kind
  // is refused too.
  if (input.siren && input.kind != kProfessional) throw refused("SIREN_RESERVE_PROFESSIONNEL");
  return input;
}

}  // namespace ardoxa::clients
