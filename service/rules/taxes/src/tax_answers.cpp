/*
 * Tests the answers rule by rule and returns at the first break, so a later problem shows only
 * once the earlier ones are cleared. Presence and agreement between answers are checked, not
 * whether a code is a known one.
 */
#include "ardoxa/rules/taxes/tax_answers.h"

#include "ardoxa/rules/taxes/tax_codes.h"

namespace ardoxa::rules::taxes {

std::optional<Failure> TaxAnswersProblem(const TaxAnswers& answers, AnswersUse use) {
  // Counts the answers present; vl_option counts even when it holds false.
  const int micro_given =
      answers.micro_activity.has_value() + answers.cfp_category.has_value() + answers.vl_option.has_value();
  if (answers.is_micro ? micro_given != 3 : micro_given != 0) {
    return Failure{"microActivity", std::string(kMicroAnswersIncoherent)};
  }
  if (answers.second_micro_activity) {
    // Exactly one of the two activities must be VENTE: VENTE with SERVICES_BIC gives 1 and passes,
    // while VENTE twice gives 2 and fails.
    const int goods = (answers.micro_activity == kGoods) + (*answers.second_micro_activity == kGoods);
    if (!answers.is_micro || !answers.micro_activity || goods != 1) {
      return Failure{"secondMicroActivity", std::string(kSecondActivityIncoherent)};
    }
  }
  const bool has_rhythm = answers.declaration_period.has_value();
  const bool broken =
      use == AnswersUse::kConfirmation ? has_rhythm != answers.is_micro : has_rhythm && !answers.is_micro;
  if (broken) return Failure{"declarationPeriod", std::string(kDeclarationRhythmIncoherent)};
  return std::nullopt;
}

}  // namespace ardoxa::rules::taxes
