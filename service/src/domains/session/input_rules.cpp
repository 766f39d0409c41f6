#include "domains/session/input_rules.h"

#include <regex>

#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa::session_rules {

namespace {

std::string plain_name(const std::string& typed, size_t max, const char* code) {
  const std::string cleaned = trim(typed);
  const size_t length = char_count(cleaned);
  if (length < 1 || length > max || has_control_character(cleaned)) throw refused(code);
  return cleaned;
}

}  // namespace

std::string organization_name(const std::string& typed) {
  return plain_name(typed, 120, "NOM_ENTREPRISE_INVALIDE");
}

std::string display_name(const std::string& typed) { return plain_name(typed, 60, "PRENOM_INVALIDE"); }

std::string email(const std::string& typed) {
  if (char_count(typed) > 254) throw refused("EMAIL_INVALIDE");
  std::string cleaned = trim(typed);
  for (char& c : cleaned) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  static const std::regex kAddress(
      R"(^[a-z0-9_'+-]+(\.[a-z0-9_'+-]+)*@([a-z0-9][a-z0-9-]*\.)+[a-z]{2,}$)");
  if (!std::regex_match(cleaned, kAddress) || cleaned[cleaned.find('@') - 1] == '\'') {
    throw refused("EMAIL_INVALIDE");
  }
  return cleaned;
}

std::string sign_in_code(const std::string& typed) {
  std::string digits;
  for (char32_t c : utf8_decode(typed)) {
    if (is_white_space(c)) continue;
    if (c < '0' || c > '9') throw refused("CODE_INVALIDE");
    digits += static_cast<char>(c);
  }
  if (digits.size() != 6) throw refused("CODE_INVALIDE");
  return digits;
}

std::string pairing_code(const std::string& typed) {
  const size_t length = char_count(typed);
  if (length < 1 || length > 20) throw refused("CODE_INVALIDE");
  return typed;
}

}  // namespace ardoxa::session_rules
