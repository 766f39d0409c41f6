// Receptions and recounts, as the owner types them. The body carries the
// quantity as typed (`quantity` for a reception, `counted` for a recount) and
// an optional note; the quantity is read in the item's unit.
//
// Refusals, all 400 and before anything is stored:
//   the quantity longer than 20 characters once trimmed, or not a quantity
//   (a word, a sign, a fourth decimal, an eighth digit)     QUANTITE_INVALIDE
//   a fraction of a unit counted whole (PIECE, FORFAIT)     UNITE_ENTIERE
//   a reception of 0                                        QUANTITE_NULLE
//   the note: CatalogueText 0 to 200                        NOTE_INVALIDE
//   an entry on a service, which has no stock              PAS_UN_ARTICLE
// and, with 409, a physical stock that would leave ±1 000 000 000
// thousandths: SOLDE_HORS_BORNES.
#pragma once

#include <optional>
#include <string>

#include "http/json_body.h"

namespace ardoxa::catalogue {

enum class EntryKind { kReception, kRecount };

struct TypedEntry {
  EntryKind kind;
  std::string quantity;  // trimmed
  std::optional<std::string> note;
};

TypedEntry read_entry(JsonBody& body, EntryKind kind);

// The change of the physical stock an entry makes: what was received, or what
// was counted minus what was recorded. Throws the refusals above.
long long physical_delta(const TypedEntry& entry, const std::string& unit, long long physical_milli);

// The bound of a physical stock, as of any quantity: ±1 000 000 000 thousandths.
inline constexpr long long kMaxStockMilli = 1'000'000'000;

}  // namespace ardoxa::catalogue
