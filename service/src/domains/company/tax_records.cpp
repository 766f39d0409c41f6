/*
 * Turns tax answers and rate rows from request JSON into checked structures, and converts both to
 * and from their stored JSON. The request readers throw at the first bad value, so a structure is
 * returned only once its checks have passed. read_tax_answers looks at each field alone; whether
 * the answers fit together is tested by check_answers_for_confirmation, which the caller must run
 * separately. The stored readers do not repeat these checks and rely on the keys and types that
 * to_json writes.
 */
#include "domains/company/tax_records.h"

#include "ardoxa/rules/taxes/secure_url.h"
#include "ardoxa/rules/taxes/tax_codes.h"
#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/territories.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa::company {
namespace {

namespace taxes = rules::taxes;
using nlohmann::json;

// An absent value is accepted and stays empty; only a value that is present must be in the list of
// codes.
std::optional<std::string> code_or_null(JsonBody& body, const std::string& name,
                                        std::span<const std::string_view> codes, const char* error) {
  auto value = body.optional_text(name);
  if (value && !taxes::IsOneOf(codes, *value)) throw refused(error);
  return value;
}

// Builds on code_or_null, so a missing field gives CHAMP_MANQUANT while a wrong code gives the
// caller's error.
std::string required_code(JsonBody& body, const std::string& name, std::span<const std::string_view> codes,
                          const char* error) {
  auto value = code_or_null(body, name, codes, error);
  if (!value) throw refused("CHAMP_MANQUANT");
  return *value;
}

// An absent value becomes an explicit null, so the key remains in the JSON for stored_tax_answers
// to find.
json optional(const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); }

// One row of a confirmation; every field checked, then the rules of its codes.
RateRow read_rate_row(const json& value, std::string_view territory) {
  if (!value.is_object()) throw refused("TYPE_INVALIDE");
  JsonBody body(value);
  constexpr const char* kBad = "LIGNE_DE_TAUX_INVALIDE";
  RateRow row;
  row.tax = required_code(body, "tax", taxes::kTaxes, kBad);
  row.activity_type = body.text("activityType");
  row.period = required_code(body, "period", taxes::kRatePeriods, kBad);
  row.rate_bp = body.integer("rateBp");
  row.effective_from = body.text("effectiveFrom");
  row.verified_on = body.text("verifiedOn");
  const std::string label = body.text("label");
  row.source_url = body.text("sourceUrl");
  body.finish();
  // Both ends are accepted: 0 and 10000 pass, -1 and 10001 do not.
  if (row.rate_bp < 0 || row.rate_bp > 10000) throw refused(kBad);
  if (!rules::CheckDate2000(row.effective_from).ok() || !rules::CheckDate2000(row.verified_on).ok()) {
    throw refused(kBad);
  }
  // The row keeps the value returned by the check, not the text received, so what is stored is the
  // form that was accepted.
  const auto checked_label = rules::CheckText(rules::TextField(1, taxes::kMaxRowLabel), label);
  if (!checked_label.ok()) throw refused(kBad);
  row.label = checked_label.value();
  if (char_count(row.source_url) > taxes::kMaxSourceUrl || !taxes::IsSecureUrl(row.source_url)) {
    throw refused(kBad);
  }
  // Tests the codes against each other and the territory, which the separate checks above cannot
  // do. The first problem throws, so a row with several reports one.
  for (const auto& failure : taxes::RateRowCodeProblems(row.tax, row.activity_type, row.period, territory)) {
    throw refused(failure.field == "activityType" ? "CODE_ACTIVITE_INCOMPATIBLE" : "PERIODE_OUTRE_MER");
  }
  return row;
}

}  // namespace

TaxAnswers read_tax_answers(JsonBody& body) {
  TaxAnswers answers;
  const auto territory = body.optional_text("territory");
  // The field is read as optional so that its absence gives CHAMP_MANQUANT, distinct from the
  // error for an unknown territory.
  if (!territory) throw refused("CHAMP_MANQUANT");
  if (!rules::TerritoryNamed(*territory)) throw refused("TERRITOIRE_INVALIDE");
  answers.territory = *territory;
  const auto is_micro = body.optional_boolean("isMicro");
  if (!is_micro) throw refused("CHAMP_MANQUANT");
  answers.is_micro = *is_micro;
  answers.micro_activity = code_or_null(body, "microActivity", taxes::kMicroActivities, "ACTIVITE_INVALIDE");
  answers.cfp_category = code_or_null(body, "cfpCategory", taxes::kCfpCategories, "CATEGORIE_INVALIDE");
  // Yes, no and not given stay distinct here; preview_taxes later treats the last as no.
  answers.vl_option = body.optional_boolean("vlOption");
  answers.activity_start = body.optional_text("activityStart");
  // A start of activity goes through the 1900 check, not the 2000 check used for rate dates, and
  // only when one is given.
  if (answers.activity_start && !rules::CheckDate1900(*answers.activity_start).ok()) {
    throw refused("DEBUT_ACTIVITE_INVALIDE");
  }
  answers.charges_vat = required_code(body, "chargesVat", taxes::kVatAnswers, "REPONSE_TVA_INVALIDE");
  answers.declaration_period =
      code_or_null(body, "declarationPeriod", taxes::kDeclarationRhythms, "RYTHME_INVALIDE");
  answers.second_micro_activity =
      code_or_null(body, "secondMicroActivity", taxes::kMicroActivities, "ACTIVITE_INVALIDE");
  body.finish();
  return answers;
}

// Returns quietly when the answers agree. Each activity field has its own error code, and a
// problem on any other field gives RYTHME_INCOHERENT, so a new rule on another field needs its own
// branch to be told apart.
void check_answers_for_confirmation(const TaxAnswers& answers) {
  const auto problem = taxes::TaxAnswersProblem(answers, taxes::AnswersUse::kConfirmation);
  if (!problem) return;
  if (problem->field == "microActivity") throw refused("REPONSES_MICRO_INCOHERENTES");
  if (problem->field == "secondMicroActivity") throw refused("DEUXIEME_ACTIVITE_INCOHERENTE");
  throw refused("RYTHME_INCOHERENT");
}

std::vector<RateRow> read_rate_rows(const json& value, std::string_view territory) {
  if (!value.is_array()) throw refused("TYPE_INVALIDE");
  // The count is checked before any row is read, so an oversized list costs no work on its rows.
  if (value.size() > taxes::kMaxConfirmedRows) throw refused("TROP_DE_TAUX");
  std::vector<RateRow> rows;
  // One bad row throws and the whole list is refused; an empty array gives an empty list.
  for (const json& item : value) rows.push_back(read_rate_row(item, territory));
  return rows;
}

json to_json(const TaxAnswers& answers) {
  return {
      {"territory", answers.territory},
      {"isMicro", answers.is_micro},
      {"microActivity", optional(answers.micro_activity)},
      {"cfpCategory", optional(answers.cfp_category)},
      {"vlOption", answers.vl_option ? json(*answers.vl_option) : json(nullptr)},
      {"activityStart", optional(answers.activity_start)},
      {"chargesVat", answers.charges_vat},
      {"declarationPeriod", optional(answers.declaration_period)},
      {"secondMicroActivity", optional(answers.second_micro_activity)},
  };
}

json to_json(const RateRow& row) {
  return {{"tax", row.tax},        {"activityType", row.activity_type},   {"period", row.period},
          {"rateBp", row.rate_bp}, {"effectiveFrom", row.effective_from}, {"verifiedOn", row.verified_on},
          {"label", row.label},    {"sourceUrl", row.source_url}};
}

json to_json(const std::vector<RateRow>& rows) {
  // Starting from an array makes an empty list come out as [] instead of null.
  json list = json::array();
  for (const RateRow& row : rows) list.push_back(to_json(row));
  return list;
}

// Reverses to_json for TaxAnswers, so a key renamed there must be renamed here, and answers
// already saved still carry the old name. at() throws on a missing key, while a null in an
// optional field becomes an empty value.
TaxAnswers stored_tax_answers(const json& value) {
  const auto text = [&](const char* name) -> std::optional<std::string> {
    const json& field = value.at(name);
    return field.is_null() ? std::nullopt : std::optional(field.get<std::string>());
  };
  TaxAnswers answers;
  answers.territory = value.at("territory").get<std::string>();
  answers.is_micro = value.at("isMicro").get<bool>();
  answers.micro_activity = text("microActivity");
  answers.cfp_category = text("cfpCategory");
  if (!value.at("vlOption").is_null()) answers.vl_option = value.at("vlOption").get<bool>();
  answers.activity_start = text("activityStart");
  answers.charges_vat = value.at("chargesVat").get<std::string>();
  answers.declaration_period = text("declarationPeriod");
  answers.second_micro_activity = text("secondMicroActivity");
  return answers;
}

std::vector<RateRow> stored_rate_rows(const json& value) {
  std::vector<RateRow> rows;
  for (const json& item : value) {
    // Values go to the fields of RateRow by position. Seven of the eight are strings, so swapping
    // two would still compile and silently fill the wrong fields.
    rows.push_back({item.at("tax").get<std::string>(), item.at("activityType").get<std::string>(),
                    item.at("period").get<std::string>(), item.at("rateBp").get<std::int64_t>(),
                    item.at("effectiveFrom").get<std::string>(), item.at("verifiedOn").get<std::string>(),
                    item.at("label").get<std::string>(), item.at("sourceUrl").get<std::string>()});
  }
  return rows;
}

}  // namespace ardoxa::company
