// Tax answers and rate rows as JSON: read strictly from a request, written in
// answers, and kept in the store.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ardoxa/rules/taxes/rate_rows.h"
#include "ardoxa/rules/taxes/tax_answers.h"
#include "http/json_body.h"

namespace ardoxa::company {

using rules::taxes::RateRow;
using rules::taxes::TaxAnswers;

// The nine answers, every field of its kind (400 with the field's code):
// TERRITOIRE_INVALIDE, ACTIVITE_INVALIDE, CATEGORIE_INVALIDE,
// DEBUT_ACTIVITE_INVALIDE, REPONSE_TVA_INVALIDE, RYTHME_INVALIDE. Finishes the body.
TaxAnswers read_tax_answers(JsonBody& body);

// The coherence rules in their order, as for a confirmation (the screens send
// the same answers to the preview): REPONSES_MICRO_INCOHERENTES,
// DEUXIEME_ACTIVITE_INCOHERENTE, RYTHME_INCOHERENT.
void check_answers_for_confirmation(const TaxAnswers& answers);

// The rows sent back with a confirmation: a list of at most 50 (TROP_DE_TAUX),
// each a valid row for the answers' territory: LIGNE_DE_TAUX_INVALIDE for a
// malformed field, CODE_ACTIVITE_INCOMPATIBLE, PERIODE_OUTRE_MER.
std::vector<RateRow> read_rate_rows(const nlohmann::json& value, std::string_view territory);

nlohmann::json to_json(const TaxAnswers& answers);
nlohmann::json to_json(const RateRow& row);
nlohmann::json to_json(const std::vector<RateRow>& rows);

// Records written by this service (the store's own JSON).
TaxAnswers stored_tax_answers(const nlohmann::json& value);
std::vector<RateRow> stored_rate_rows(const nlohmann::json& value);

}  // namespace ardoxa::company
