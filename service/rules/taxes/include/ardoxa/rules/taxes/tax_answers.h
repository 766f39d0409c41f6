#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardoxa::rules::taxes {

inline constexpr std::string_view kMicroAnswersIncoherent = "réponses micro-entrepreneur incohérentes";
inline constexpr std::string_view kSecondActivityIncoherent = "deuxième activité incohérente";
inline constexpr std::string_view kDeclarationRhythmIncoherent = "rythme de déclaration incohérent";

// The owner's answers about the tax situation (codes as records carry them).
struct TaxAnswers {
  std::string territory;
  bool is_micro = false;
  std::optional<std::string> micro_activity;
  std::optional<std::string> cfp_category;
  // Income tax paid with the contributions.
  std::optional<bool> vl_option;
  std::optional<std::string> activity_start;
  std::string charges_vat;
  std::optional<std::string> declaration_period;
  std::optional<std::string> second_micro_activity;

  bool operator==(const TaxAnswers&) const = default;
};

// Answers sent with a confirmation (and to the preview), or answers as
// stored: a stored micro-enterprise may lack its rhythm, a confirmation may not.
enum class AnswersUse { kConfirmation, kStored };

// A broken rule: its message, attached to the field it concerns.
struct Failure {
  std::string field;
  std::string message;
  bool operator==(const Failure&) const = default;
};

// The first coherence rule the answers break, in the order they are checked.
std::optional<Failure> TaxAnswersProblem(const TaxAnswers& answers, AnswersUse use);

}  // namespace ardoxa::rules::taxes
