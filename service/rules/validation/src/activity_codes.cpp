/*
 * Turns a typed French activity code into the trade pack it suggests, if any. The text is trimmed,
 * upper-cased and checked for shape, its first two digits become the division, and a table of
 * division ranges picks the pack. A malformed text or a division outside the table gives nothing
 * rather than an error.
 */
#include "ardoxa/rules/validation/activity_codes.h"

#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa::rules {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Under NAF 2025 division 45 (trade of motor vehicles) suggests nothing.
constexpr int kNotInNaf2025 = 45;

std::optional<TradePack> PackOfDivision(int division) {
  if (division >= 41 && division <= 43) return TradePack::kChantier;
  if (division == 33 || division == 80 || division == 81 || division == 95 || division == 96) {
    return TradePack::kIntervention;
  }
  if ((division >= 10 && division <= 32) || division == 45 || division == 46 || division == 47) {
    return TradePack::kCommande;
  }
  if ((division >= 62 && division <= 66) || (division >= 69 && division <= 75) ||
      (division >= 85 && division <= 88)) {
    return TradePack::kDossier;
  }
  return std::nullopt;
}

}  // namespace

std::optional<NafNomenclature> NafNomenclatureNamed(std::string_view name) {
  if (name == "NAFRev2") return NafNomenclature::kNafRev2;
  if (name == "NAF2025") return NafNomenclature::kNaf2025;
  return std::nullopt;
}

std::string_view TradePackCode(TradePack pack) {
  switch (pack) {
    case TradePack::kChantier:
      return "CHANTIER";
    case TradePack::kIntervention:
      return "INTERVENTION";
    case TradePack::kCommande:
      return "COMMANDE";
    case TradePack::kDossier:
      return "DOSSIER";
  }
  return "";
}

std::optional<std::string> NormalizeActivityCode(std::string_view typed) {
  const auto trimmed = TrimWhiteSpaceUtf8(typed);
  if (!trimmed) return std::nullopt;
  const std::string code = UpperAscii(*trimmed);
  // The size test comes first so that a short text is never indexed. Both "4321A" and "43.21A"
  // pass and the dot is kept, so the two spellings stay different strings.
  const bool dotted = code.size() == 6 && code[2] == '.';
  if (code.size() != (dotted ? 6u : 5u)) return std::nullopt;
  const std::size_t rest = dotted ? 3 : 2;
  // For "43.21a", rest is 3: the digits 2 and 1 and the letter A follow the dot, and the division
  // is 43.
  if (!IsDigit(code[0]) || !IsDigit(code[1]) || !IsDigit(code[rest]) || !IsDigit(code[rest + 1]) ||
      code[rest + 2] < 'A' || code[rest + 2] > 'Z') {
    return std::nullopt;
  }
  return code;
}

std::optional<int> ActivityDivision(std::string_view typed) {
  const auto code = NormalizeActivityCode(typed);
  if (!code) return std::nullopt;
  return ((*code)[0] - '0') * 10 + ((*code)[1] - '0');
}

std::optional<TradePack> TradePackOfActivity(NafNomenclature nomenclature, std::string_view code) {
  const auto division = ActivityDivision(code);
  if (!division) return std::nullopt;
  // This test must precede the table, which gives kCommande for 45 whatever the nomenclature.
  if (nomenclature == NafNomenclature::kNaf2025 && *division == kNotInNaf2025) return std::nullopt;
  return PackOfDivision(*division);
}

}  // namespace ardoxa::rules
