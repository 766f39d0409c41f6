// An invoice as the service keeps it: invoices (`FACTURE`), deposit invoices
// (`ACOMPTE`) and credit notes (`AVOIR`), drafts (`BROUILLON`, no number)
// until they are issued (`EMISE`). What an editor sends (the invoice input,
// the deposit input) and what is stored.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ardoxa::invoices {

inline constexpr const char* kInvoice = "FACTURE";
inline constexpr const char* kDeposit = "ACOMPTE";
inline constexpr const char* kCreditNote = "AVOIR";

inline constexpr const char* kDraft = "BROUILLON";
inline constexpr const char* kIssued = "EMISE";

// Natures of a line: goods (`BIEN`, shown "Fourniture") or labour and services (`SERVICE`).
inline constexpr const char* kGoods = "BIEN";
inline constexpr const char* kService = "SERVICE";

// Deposit modes: the quote's own rate, a percentage of its total, an amount.
inline constexpr const char* kModeQuote = "DEVIS";
inline constexpr const char* kModePercentage = "POURCENTAGE";
inline constexpr const char* kModeAmount = "MONTANT";

// One sale line. A draft's figures follow the rates of its operation date;
// `vat_bp` and `line_total_cents` are kept once issued (a deposit's lines
// carry the quote's rate from the start).
struct InvoiceLine {
  std::string id;
  std::optional<std::string> catalog_item_id;
  std::optional<std::string> credited_line_id;
  std::string label;
  std::string unit;
  long long qty_milli = 0;
  long long unit_price_cents = 0;
  std::string vat_category;
  std::string nature = kService;
  bool back_to_stock = false;
  std::optional<long long> vat_bp;
  std::optional<long long> line_total_cents;
  std::optional<long long> creditable_qty_milli;
};

// The invoice input: what a `FACTURE` draft holds (createInvoice, saveInvoice).
struct InvoiceInput {
  std::optional<std::string> client_id;
  // Named by the body: null or the draft's own quote (the link to a quote is
  // made by invoiceFromQuote only).
  std::optional<std::string> quote_id;
  std::optional<std::string> site;
  std::optional<std::string> operation_date;  // "AAAA-MM-JJ"
  std::optional<std::string> purchase_order;
  long long payment_days = 30;
  std::optional<std::string> note;
  std::vector<InvoiceLine> lines;
};

// The deposit input: what an `ACOMPTE` draft holds (saveDeposit). `value` is
// null exactly in mode DEVIS; basis points for POURCENTAGE, cents for MONTANT.
struct DepositInput {
  std::string mode = kModePercentage;
  std::optional<long long> value;
  std::optional<std::string> operation_date;
  long long payment_days = 30;
  std::optional<std::string> note;
};

struct Invoice {
  std::string id;
  std::string organization_id;
  std::string kind = kInvoice;
  std::string status = kDraft;
  std::optional<std::string> number;
  std::optional<std::string> quote_id;
  std::optional<std::string> client_id;
  std::optional<std::string> credited_invoice_id;
  std::optional<std::string> corrects_invoice_id;
  std::optional<std::string> site;
  std::optional<std::string> operation_date;
  std::optional<std::string> purchase_order;
  long long payment_days = 30;
  std::optional<std::string> note;
  // A deposit's mode and value.
  std::optional<std::string> deposit_mode;
  std::optional<long long> deposit_value;
  std::vector<InvoiceLine> lines;
  std::optional<std::string> issued_on;
  std::optional<std::string> due_on;
  // What issuing froze (figures, client, deductions), as the store's JSON text.
  std::optional<std::string> frozen;
  bool has_pdf = false;
  // The credit note that cancels the whole invoice, once there is one.
  std::optional<std::string> cancelled_by;
  std::string created_at;
  std::string updated_at;

  bool is_draft() const { return status == kDraft; }
  bool is_deposit() const { return kind == kDeposit; }
  bool cancelled() const { return cancelled_by.has_value(); }
};

}  // namespace ardoxa::invoices
