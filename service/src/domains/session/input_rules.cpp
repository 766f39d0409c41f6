#include "domains/session/input_rules.h"

#include "ardoxa/rules/validation/email_address.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa::session_rules {

namespace {

// A plain name (the shared rule: trimmed, length, no C0 or DEL), and no C1
// control character nor bidirectional override either: a name is shown to
// others, and must read as what it is.
std::string plain_name(const std::string& typed, int max, const char* code) {
  const auto checked = rules::CheckText(rules::PlainName(max), typed);
  if (!checked.ok() || has_control_character(checked.value()) || has_bidi_control(checked.value())) {
    throw refused(code);
  }
  return checked.value();
}

}  // namespace

std::string organization_name(const std::string& typed) {
  return plain_name(typed, 120, "NOM_ENTREPRISE_INVALIDE");
}

std::string display_name(const std::string& typed) { return plain_name(typed, 60, "PRENOM_INVALIDE"); }

std::string email(const std::string& typed) {
  auto normalized = rules::NormalizeEmail(typed);
  if (!normalized) throw refused("EMAIL_INVALIDE");
  return *normalized;
}

std::string sign_in_code(const std::string& typed) {
  const auto checked = rules::CheckLoginCode(typed);
  if (!checked.ok()) throw refused("CODE_INVALIDE");
  return checked.value();
}

std::string pairing_code(const std::string& typed) {
  const size_t length = char_count(typed);
  if (length < 1 || length > 20) throw refused("CODE_INVALIDE");
  return typed;
}

}  // namespace ardoxa::session_rules
