/*
 * Takes an issued invoice or credit note from a suggested message to a delivered one. The checked
 * request becomes a prepared action whose payload fixes the invoice, its PDF digest, its total and
 * the wording. When the message is about to leave, the seam reads that payload again and compares
 * it with the rows as they then stand. The digest links the two moments: it is copied at
 * preparation and must still match at departure. After delivery, record_sent hands the outcome to
 * the invoice or to the reminder.
 */
#include "domains/invoices/invoice_sending.h"

#include "ardoxa/rules/amounts/money.h"
#include "ardoxa/rules/validation/email_address.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "clock/iso_time.h"
#include "domains/actions/actions_engine.h"
#include "domains/clients/client_store.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_reminders.h"
#include "domains/invoices/invoice_settlement.h"
#include "domains/invoices/invoice_store.h"
#include "domains/invoices/invoice_view.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

using nlohmann::json;

// Compared with std::string::size, so it counts bytes.
constexpr size_t kMostAddressCharacters = 254;
constexpr int kMostNameCharacters = 100;

// Looks the invoice up within its organisation and throws when it is missing or a draft, so
// callers need neither test.
Invoice sendable(Connection& db, const std::string& organization_id, const std::string& invoice_id) {
  auto invoice = find_invoice(db, organization_id, invoice_id);
  if (!invoice) throw not_found();
  if (invoice->is_draft()) throw conflict("PAS_ENVOYABLE");
  // Dereferencing the optional gives an lvalue, which would be copied without the move.
  return std::move(*invoice);
}

// A credit note numbered A-12 gives "Avoir-A-12.pdf"; without a number only the prefix and the
// extension remain.
std::string attachment_name(const Invoice& invoice) {
  return std::string(invoice.kind == kCreditNote ? "Avoir-" : "Facture-") + invoice.number.value_or("") +
         ".pdf";
}

// The client's name as a message names its recipient, when it fits.
std::optional<std::string> recipient_name(Connection& db, const Invoice& invoice) {
  const auto name = client_name(db, invoice);
  // A name that breaks the subject-line rule counts as no name: toName becomes null and the e-mail
  // is not refused for it.
  if (!name || !rules::CheckText(rules::MailSubject(kMostNameCharacters), *name).ok()) return std::nullopt;
  return name;
}

std::optional<clients::Client> current_client(Connection& db, const Invoice& invoice) {
  if (!invoice.client_id) return std::nullopt;
  return clients::find(db, invoice.organization_id, *invoice.client_id);
}

// The invoice id is held inside the action's JSON payload, hence json_extract. An action in
// another status does not block a new preparation, and neither does a reminder, which has its own
// kind.
bool sending_now(Connection& db, const Invoice& invoice) {
  Statement statement = db.prepare(
      "SELECT 1 FROM actions WHERE organization_id = ? AND kind = 'INVOICE_EMAIL' AND status IN ('APPROVED', "
      "'EXECUTING') AND json_extract(payload, '$.invoiceId') = ? LIMIT 1");
  statement.bind_all(invoice.organization_id, invoice.id);
  return statement.step();
}

// The digest is part of the query, so a PDF replaced since preparation gives the same empty result
// as an absent one. The stored digest is compared; the bytes are not hashed here.
std::optional<std::string> kept_pdf(Connection& db, const std::string& invoice_id,
                                    const std::string& sha256) {
  Statement statement =
      db.prepare("SELECT pdf FROM invoices WHERE id = ? AND pdf IS NOT NULL AND pdf_sha256 = ?");
  statement.bind_all(invoice_id, sha256);
  if (!statement.step()) return std::nullopt;
  return statement.blob(0);
}

// The reminder's invoice is still the one it was prepared for.
bool still_owed_as_reminded(Connection& db, const actions::Action& action) {
  const std::string id = action.payload.at("invoiceId").get<std::string>();
  const auto invoice = find_invoice(db, action.organization_id, id);
  if (!invoice || invoice->is_draft() || invoice->cancelled() || reminders_stopped(db, id)) return false;
  const long long total = frozen_figures(*invoice).totals.total_ttc_cents;
  // The balance must be equal, not just positive: a reminder prepared for 12000 cents no longer
  // holds after a payment of 2000, which leaves 10000.
  return balance_cents(total, settlement_of(db, *invoice)) ==
         action.payload.at("balanceCents").get<long long>();
}

}  // namespace

std::string short_date(const std::string& date) {
  // Other lengths come back unchanged, which keeps the fixed offsets below inside the string.
  if (date.size() != 10) return date;
  return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}

// Values are judged in a fixed order once all are read, so a body with several faults is answered
// with the first: address, subject, text, then the flag.
EmailRequest read_email_request(JsonBody& body) {
  EmailRequest request;
  const auto to = body.optional_text("to");
  const auto subject = body.optional_text("subject");
  const auto text = body.optional_text("text");
  const auto save = body.optional_boolean("saveEmailOnClient");
  body.finish();
  // A missing or overlong address skips normalization and meets the same refusal as a malformed
  // one.
  const auto address = to && to->size() <= kMostAddressCharacters ? rules::NormalizeEmail(*to) : std::nullopt;
  if (!address) throw refused("DESTINATAIRE_INVALIDE");
  if (!subject || !rules::CheckText(rules::MailSubject(200), *subject).ok()) throw refused("OBJET_INVALIDE");
  if (!text || !rules::CheckText(rules::MailBody(), *text).ok()) throw refused("TEXTE_INVALIDE");
  if (!save) throw refused("TYPE_INVALIDE");
  // The normalized address is kept, not the typed one; prepare_invoice_email compares this form
  // with the client's address.
  request.to = *address;
  request.subject = *subject;
  request.text = *text;
  request.save_email_on_client = *save;
  return request;
}

json invoice_email_draft(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                         TimePoint now) {
  const Invoice invoice = sendable(db, organization_id, invoice_id);
  InvoiceReading reading(db, organization_id, now);
  // The payload of prepare_invoice_email takes its total from the same frozen figures, so the
  // suggestion and the approved action agree.
  const long long total = frozen_figures(invoice).totals.total_ttc_cents;
  const std::string number = invoice.number.value_or("");
  const bool credit = invoice.kind == kCreditNote;
  const auto client = current_client(db, invoice);
  const auto name = recipient_name(db, invoice);
  std::string text = "Bonjour,\n\nVeuillez trouver ci-joint ";
  text += credit ? "l'avoir " : "la facture ";
  text += number + " d'un montant de " + rules::amounts::money_text(total) + " TTC";
  // A credit note asks for no payment, so it gets no deadline even when due_on is set.
  if (!credit && invoice.due_on) text += ", à régler avant le " + short_date(*invoice.due_on);
  text += ".\n\nCordialement,";
  if (reading.identity) text += "\n" + reading.identity->legal_name;
  return {{"invoiceNumber", number},
          {"to", client && client->email ? *client->email : std::string()},
          {"toName", name ? json(*name) : json(nullptr)},
          {"subject", std::string(credit ? "Avoir " : "Facture ") + number},
          {"text", text},
          {"totalTtcCents", total},
          {"attachmentName", attachment_name(invoice)}};
}

// The refusals thrown here all come before the first write, so they leave neither an action nor a
// changed client behind.
json prepare_invoice_email(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                           const EmailRequest& request, TimePoint now) {
  const Invoice invoice = sendable(db, organization_id, invoice_id);
  const auto sha256 = kept_pdf_sha256(db, invoice.id);
  if (!sha256) throw conflict("PAS_ENVOYABLE");
  const auto client = current_client(db, invoice);
  if (client && client->anonymized()) throw conflict("CLIENT_ANONYMISE");
  if (sending_now(db, invoice)) throw conflict("ENVOI_EN_COURS");
  const auto name = recipient_name(db, invoice);
  // The seam and record_sent read invoiceId, invoiceNumber, pdfSha256 and to from this payload
  // with at(), which throws on a missing key, so a key renamed here must be renamed there too.
  const json payload = {
      {"invoiceId", invoice.id},    {"invoiceNumber", invoice.number.value_or("")},
      {"pdfSha256", *sha256},       {"totalTtcCents", frozen_figures(invoice).totals.total_ttc_cents},
      {"to", request.to},           {"toName", name ? json(*name) : json(nullptr)},
      {"subject", request.subject}, {"text", request.text}};
  const actions::Action action = actions::prepare(db, organization_id, actions::kInvoiceEmail, payload, now);
  // An empty client address differs from any requested one, so a client without an address
  // receives this one. An equal address causes no update.
  if (request.save_email_on_client && client && client->email != request.to) {
    // Starting from the client's present fields makes the address the only change.
    clients::ClientInput input = *client;
    input.email = request.to;
    clients::update(db, *client, input, now);
  }
  return {{"actionId", action.id}, {"payloadSha256", action.payload_sha256}};
}

std::optional<std::string> kept_pdf_sha256(Connection& db, const std::string& invoice_id) {
  Statement statement = db.prepare("SELECT pdf_sha256 FROM invoices WHERE id = ? AND pdf IS NOT NULL");
  statement.bind_all(invoice_id);
  if (!statement.step()) return std::nullopt;
  // A null digest beside a PDF also reads as no PDF, so callers have a single case to test.
  return statement.optional_text(0);
}

json last_email_json(Connection& db, const Invoice& invoice) {
  Statement statement = db.prepare("SELECT last_email_to, last_email_at FROM invoices WHERE id = ?");
  statement.bind_all(invoice.id);
  // record_sent sets both columns together, so a null address is enough to tell that nothing was
  // delivered.
  if (!statement.step() || statement.is_null(0)) return nullptr;
  return {{"to", statement.text(0)}, {"at", statement.text(1)}};
}

actions::SendingSeam invoice_sending_seam() {
  actions::SendingSeam seam;
  seam.kinds = {actions::kInvoiceEmail, actions::kInvoiceReminder};
  // Returns the attachment's name, type, size and digest, not its bytes. An empty optional, unlike
  // an empty list, means that the message must not leave.
  seam.attachments = [](Connection& db,
                        const actions::Action& action) -> std::optional<std::vector<MailAttachment>> {
    const std::string id = action.payload.at("invoiceId").get<std::string>();
    const std::string sha256 = action.payload.at("pdfSha256").get<std::string>();
    // kept_pdf searches by invoice id alone; this lookup is what ties the invoice to the action's
    // organisation.
    if (!find_invoice(db, action.organization_id, id)) return std::nullopt;
    const auto pdf = kept_pdf(db, id, sha256);
    if (!pdf) return std::nullopt;
    if (action.kind == actions::kInvoiceReminder && !still_owed_as_reminded(db, action)) return std::nullopt;
    const std::string number = action.payload.at("invoiceNumber").get<std::string>();
    // The payload does not hold the document's kind, so the prefix of the number decides: A-7
    // gives "Avoir-A-7.pdf".
    const std::string name = (number.starts_with("A-") ? "Avoir-" : "Facture-") + number + ".pdf";
    return std::vector<MailAttachment>{
        {name, "application/pdf", static_cast<long long>(pdf->size()), sha256}};
  };
  return seam;
}

void record_sent(Connection& db, const actions::Action& action, TimePoint at) {
  if (action.kind != actions::kInvoiceEmail && action.kind != actions::kInvoiceReminder) return;
  const std::string id = action.payload.at("invoiceId").get<std::string>();
  if (action.kind == actions::kInvoiceEmail) {
    // Each delivery overwrites the one before, so the row keeps only the latest recipient and
    // time.
    db.prepare(
          "UPDATE invoices SET last_email_to = ?, last_email_at = ? WHERE id = ? AND organization_id = ?")
        .bind_all(action.payload.at("to").get<std::string>(), iso_utc(at), id, action.organization_id)
        .run();
  } else {
    // A reminder leaves the invoice's last e-mail as it was.
    settle_reminder(db, action.id, at);
  }
}

}  // namespace ardoxa::invoices
