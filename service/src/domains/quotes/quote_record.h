// A quote as the service keeps it: what a draft's synchronisation sends
// (the input), and the stored quote with its state and versions.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ardoxa::quotes {

// One sale line as sent and stored.
struct QuoteLine {
  std::optional<std::string> catalog_item_id;
  std::string label;
  std::string unit;
  long long qty_milli = 0;
  long long unit_price_cents = 0;
  std::string vat_category;
  // The rate kept once the quote is signed; null for a draft, whose figures
  // follow the rates in force when it is read.
  std::optional<long long> frozen_vat_bp = std::nullopt;
};

// The quote input: what a draft holds.
struct QuoteInput {
  std::optional<std::string> client_id;
  std::optional<std::string> site;
  std::optional<std::string> note;
  long long validity_days = 30;
  std::optional<long long> deposit_bp;
  std::vector<QuoteLine> lines;
};

// A draft sent for synchronisation: the input and its version stamps.
struct DraftSync {
  QuoteInput input;
  std::optional<std::string> local_draft_id;  // creation (POST) only
  std::string edited_at;                      // ISO 8601 UTC, milliseconds
  std::optional<std::string> base_edited_at;
};

// Quote states, in their order of life; a draft is `BROUILLON`. A signed
// quote is waiting for its client's answer; REFUSE, REMPLACE and ANNULE are
// final (quote_outcomes.h gives the moves between them).
inline constexpr const char* kDraft = "BROUILLON";
inline constexpr const char* kSigned = "SIGNE";
inline constexpr const char* kAccepted = "ACCEPTE";
inline constexpr const char* kRefused = "REFUSE";
inline constexpr const char* kReplaced = "REMPLACE";
inline constexpr const char* kCancelled = "ANNULE";

// The last e-mail that carried the quote to its client.
struct SentEmail {
  std::string to;
  std::string at;  // ISO 8601 UTC
};

struct Quote {
  std::string id;
  std::string organization_id;
  std::optional<std::string> local_draft_id;
  std::optional<std::string> number;  // given at signing
  std::string status = kDraft;
  QuoteInput input;
  std::optional<std::string> signed_at;
  std::optional<std::string> valid_until;  // "AAAA-MM-JJ", once signed
  // Frozen at signing with the lines' rates: whether VAT was charged.
  std::optional<bool> frozen_charges_vat;
  std::optional<std::string> replaced_by_quote_id;  // a REMPLACE quote's correction
  std::optional<std::string> corrects_quote_id;     // a correction draft's signed quote
  std::optional<SentEmail> last_email;
  bool has_pdf = false;
  std::optional<std::string> discarded_at;
  std::string edited_at;
  std::string created_at;
  std::string updated_at;

  bool is_draft() const { return status == kDraft; }
  // Signed or later: its content and figures no longer change.
  bool frozen() const { return !is_draft(); }
  bool discarded() const { return discarded_at.has_value(); }
};

}  // namespace ardoxa::quotes
