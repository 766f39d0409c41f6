#pragma once

#include <string_view>

namespace ardoxa::rules {

// Messages of the rules that carry no message of their own, word for word the
// same as the web UI's (see testdata/validation/).
inline constexpr std::string_view kRequired = "valeur requise";
inline constexpr std::string_view kNotText = "texte attendu";
inline constexpr std::string_view kNotInteger = "nombre entier attendu";
inline constexpr std::string_view kNotBoolean = "vrai ou faux attendu";
inline constexpr std::string_view kNotList = "liste attendue";
inline constexpr std::string_view kNotRecord = "objet attendu";
inline constexpr std::string_view kTooShort = "trop court";
inline constexpr std::string_view kTooLong = "trop long";
inline constexpr std::string_view kTooFew = "trop peu d'éléments";
inline constexpr std::string_view kTooMany = "trop d'éléments";
inline constexpr std::string_view kOutOfRange = "valeur hors limites";
inline constexpr std::string_view kBadFormat = "format invalide";
inline constexpr std::string_view kNotInList = "valeur hors liste";
inline constexpr std::string_view kInvalidEmail = "adresse email invalide";
inline constexpr std::string_view kUnknownField = "champ inconnu";
inline constexpr std::string_view kMissingField = "champ manquant";

}  // namespace ardoxa::rules
