// Credit notes (creditNote) and corrections (correctInvoice) of an issued
// invoice or deposit. A credit note is created issued (`AVOIR`, the next "A-"
// number of the year, its own sequence), names the invoice it credits, and
// holds lines that each name the line they take back (`creditedLineId`) at
// the invoice's frozen rates, with positive totals. The invoice's creditable
// quantities, credited total, balance and state follow; once everything is
// credited the invoice is cancelled by the last credit note.
//
// The credit note request, strictly:
//   mode        TOUT (all that remains, optional `backToStock`) or LIGNES   MODE_INVALIDE
//   lines       LIGNES only: 1 to 200, each `lineId`, `qtyMilli` (1 to
//               10^9), `backToStock` (boolean), no line twice      LIGNES_INVALIDES, QUANTITE_INVALIDE
//   backToStock TOUT only, a boolean                                 TYPE_INVALIDE
//   reason      null, or single-line text of at most 300 characters,
//               trimmed, blank becomes null; the credit note's `note`,
//               printed on it                                         MOTIF_INVALIDE
// Against the invoice (400, nothing stored): a line that is not one of its
// lines LIGNE_INVALIDE; a stock return on a line that is not a catalogue
// article RETOUR_IMPOSSIBLE.
//
// Refusals (409, nothing stored, no number used): PAS_UNE_FACTURE_EMISE (a
// draft or a credit note), AVOIR_TOTAL_SEULEMENT (lines of a deposit),
// RIEN_A_CREDITER, QUANTITE_TROP_GRANDE, ACOMPTE_DEJA_DEDUIT (a deposit
// deducted on an issued balance invoice that is not fully credited),
// STOCK_HORS_BORNES.
//
// What a credit note takes is exact: its lines' totals at the invoice's
// rates, VAT per rate; and when it takes everything that remains (TOUT, or
// lines that leave nothing to credit), what remains rate by rate, base and
// VAT, so that the credited total ends equal to the invoice's total whatever
// the rounding of earlier credit notes. On a balance invoice (deposits
// deducted) a credit note never takes more, rate by rate, than remains.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/invoices/invoice_record.h"
#include "http/json_body.h"
#include "store/database.h"

namespace ardoxa::invoices {

inline constexpr const char* kCreditAll = "TOUT";
inline constexpr const char* kCreditLines = "LIGNES";

struct CreditLineRequest {
  std::string line_id;
  long long qty_milli = 0;
  bool back_to_stock = false;
};

struct CreditNoteRequest {
  std::string mode = kCreditAll;
  bool back_to_stock = false;  // TOUT
  std::vector<CreditLineRequest> lines;
  std::optional<std::string> reason;
};

CreditNoteRequest read_credit_note_request(JsonBody& body);

// The new credit note's id.
std::string credit_note(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                        const CreditNoteRequest& request, TimePoint now);

// A TOUT credit note (same refusals), then a draft of the same kind that
// corrects the invoice (`correctsInvoice`) with the lines that credit note
// took back (a deposit: the amount it credited); the draft's id. When the
// draft is issued, the corrected invoice's payments move to it.
std::string correct_invoice(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                            TimePoint now);

// The credit notes of an invoice, oldest first: id, number, issuedOn, totalTtcCents.
nlohmann::json credit_notes_json(Connection& db, const Invoice& invoice);

}  // namespace ardoxa::invoices
