#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardoxa::rules {

enum class NafNomenclature { kNafRev2, kNaf2025 };
enum class TradePack { kChantier, kIntervention, kCommande, kDossier };

// "NAFRev2" and "NAF2025".
std::optional<NafNomenclature> NafNomenclatureNamed(std::string_view name);
// "CHANTIER", "INTERVENTION", "COMMANDE", "DOSSIER".
std::string_view TradePackCode(TradePack pack);

// The activity code trimmed and upper-cased: two digits, an optional dot, two
// digits and a capital letter ("43.22A", "4322A"); nothing when malformed.
std::optional<std::string> NormalizeActivityCode(std::string_view typed);
// Its two-digit division (43 for "43.22A").
std::optional<int> ActivityDivision(std::string_view typed);

// The trade pack an activity's division suggests; under NAF 2025 division 45
// suggests none.
std::optional<TradePack> TradePackOfActivity(NafNomenclature nomenclature, std::string_view code);

}  // namespace ardoxa::rules
