/*
 * Normalises and checks French company identifiers: SIRET, SIREN, VAT number and legal form code.
 * Typed numbers first lose their white space, then meet a size and character test, then, for SIRET
 * and SIREN, a checksum. The functions for optional fields give null for a missing or blank input
 * and fail on a text that is present but wrong.
 */
#include "ardoxa/rules/validation/company_identifiers.h"

#include <array>
#include <utility>

#include "ardoxa/rules/validation/generic_messages.h"
#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa::rules {
namespace {

// Establishments of La Poste share this SIREN; their numbers follow a digit
// sum that is a multiple of 5 instead of the Luhn check.
constexpr std::string_view kLaPostePrefix = "356000000";

// An empty text passes, so callers test the size as well.
bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int DigitSum(std::string_view digits) {
  int sum = 0;
  for (const char c : digits) sum += c - '0';
  return sum;
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kLegalForms = {{
    {"1000", "Entrepreneur individuel"},
    {"5498", "EURL"},
    {"5499", "SARL"},
    {"5710", "SAS"},
    {"5720", "SASU"},
    {"5202", "SNC"},
    {"6540", "SCI"},
    {"9220", "Association"},
    {"0000", "Autre forme"},
}};

constexpr std::string_view kOtherLegalForm = "Autre forme";

}  // namespace

int LuhnSum(std::string_view digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Walks from the right, since the doubling applies to every second digit counted from the last
    // one.
    int value = digits[digits.size() - 1 - i] - '0';
    if (i % 2 == 1) {
      value *= 2;
      // Subtracting 9 equals adding the two digits of the product: "59" gives 9 + (10 - 9) = 10, a
      // multiple of 10.
      if (value > 9) value -= 9;
    }
    sum += value;
  }
  return sum;
}

std::optional<std::string> NormalizeSiret(std::string_view typed) {
  const auto digits = RemoveWhiteSpaceUtf8(typed);
  // Fourteen zeros would pass the Luhn check with a sum of 0, so they are refused explicitly.
  if (!digits || digits->size() != 14 || !AllDigits(*digits) || *digits == "00000000000000") {
    return std::nullopt;
  }
  const bool valid =
      digits->starts_with(kLaPostePrefix) ? DigitSum(*digits) % 5 == 0 : LuhnSum(*digits) % 10 == 0;
  if (!valid) return std::nullopt;
  return digits;
}

Checked<std::string> CheckSiret(std::string_view typed) {
  const auto count = CharacterCount(typed);
  // The limit applies to the text as typed, spaces included, and counts characters rather than
  // bytes.
  if (!count || *count > kSiretTypedMax) return Checked<std::string>::Fail(kSiretInvalid);
  auto digits = NormalizeSiret(typed);
  if (!digits) return Checked<std::string>::Fail(kSiretInvalid);
  return Checked<std::string>::Pass(std::move(*digits));
}

bool IsValidSiren(std::string_view text) {
  return text.size() == 9 && AllDigits(text) && LuhnSum(text) % 10 == 0;
}

Checked<std::optional<std::string>> CheckOptionalSiren(const std::optional<std::string>& typed) {
  using Result = Checked<std::optional<std::string>>;
  if (!typed) return Result::Pass(std::nullopt);
  const auto digits = RemoveWhiteSpaceUtf8(*typed);
  if (!digits) return Result::Fail(kSirenInvalid);
  if (digits->empty()) return Result::Pass(std::nullopt);
  if (!IsValidSiren(*digits)) return Result::Fail(kSirenInvalid);
  return Result::Pass(*digits);
}

std::optional<std::string> NormalizeVatNumber(std::string_view typed) {
  const auto stripped = RemoveWhiteSpaceUtf8(typed);
  if (!stripped) return std::nullopt;
  const std::string number = UpperAscii(*stripped);
  // An empty string, unlike nullopt, marks a blank input, which CheckOptionalVatNumber turns into
  // null instead of a failure.
  if (number.empty()) return number;
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto is_key = [&](char c) { return is_digit(c) || (c >= 'A' && c <= 'Z'); };
  // "FR", two key characters and nine digits make 13. The size test comes first to keep the
  // indexing in range.
  if (number.size() != 13 || !number.starts_with("FR") || !is_key(number[2]) ||
      !is_key(number[3]) || !AllDigits(std::string_view(number).substr(4))) {
    return std::nullopt;
  }
  return number;
}

Checked<std::optional<std::string>> CheckOptionalVatNumber(
    const std::optional<std::string>& typed) {
  using Result = Checked<std::optional<std::string>>;
  if (!typed) return Result::Pass(std::nullopt);
  const auto number = NormalizeVatNumber(*typed);
  if (!number) return Result::Fail(kBadFormat);
  if (number->empty()) return Result::Pass(std::nullopt);
  return Result::Pass(*number);
}

bool IsLegalFormCode(std::string_view text) { return text.size() == 4 && AllDigits(text); }

std::string_view LegalFormLabel(std::string_view code) {
  for (const auto& [known, label] : kLegalForms) {
    if (known == code) return label;
  }
  return kOtherLegalForm;
}

}  // namespace ardoxa::rules
