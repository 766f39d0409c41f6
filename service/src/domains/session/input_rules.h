// What the session and team operations accept, on the shared validators of
// rules/validation. Each function returns the cleaned value or throws a 400
// with the field's code.
#pragma once

#include <string>

namespace ardoxa::session_rules {

// Trimmed, 1 to 120 characters, no control character (C0, DEL, C1) and no
// bidirectional override or isolate. NOM_ENTREPRISE_INVALIDE.
std::string organization_name(const std::string& typed);
// Trimmed, 1 to 60 characters, the same characters refused. PRENOM_INVALIDE.
std::string display_name(const std::string& typed);
// At most 254 characters as typed, trimmed and lower-cased, an address. EMAIL_INVALIDE.
std::string email(const std::string& typed);
// White space removed, exactly 6 digits. CODE_INVALIDE.
std::string sign_in_code(const std::string& typed);
// 1 to 20 characters. CODE_INVALIDE.
std::string pairing_code(const std::string& typed);

}  // namespace ardoxa::session_rules
