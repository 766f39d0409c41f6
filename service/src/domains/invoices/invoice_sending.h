// Sending an issued invoice or credit note by e-mail through an approved
// action (invoiceEmailDraft, prepareInvoiceEmail), and what the actions
// executor asks this module when an INVOICE_EMAIL or INVOICE_REMINDER leaves:
// the kept PDF (refused when its digest is no longer the approved one; for a
// reminder, also when the invoice changed since: its balance, its
// cancellation, its reminders stopped) and, once delivered, the invoice's
// `lastEmail` or the reminder's settling.
//
// The e-mail request, strictly: `to` (an address of at most 254 characters,
// DESTINATAIRE_INVALIDE), `subject` (1 to 200, one line: OBJET_INVALIDE),
// `text` (at most 20 000, not blank, no control character but tab and line
// feed: TEXTE_INVALIDE), `saveEmailOnClient` (a boolean: TYPE_INVALIDE).
// Refusals (409): PAS_ENVOYABLE for a draft or a document without its PDF,
// CLIENT_ANONYMISE, ENVOI_EN_COURS while an e-mail of it is approved and not
// done.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/actions/sending_seam.h"
#include "domains/invoices/invoice_record.h"
#include "http/json_body.h"
#include "store/database.h"

namespace ardoxa::invoices {

struct EmailRequest {
  std::string to;
  std::string subject;
  std::string text;
  bool save_email_on_client = false;
};

EmailRequest read_email_request(JsonBody& body);

// invoiceNumber, to (the client's address, "" when none), toName, subject, text,
// totalTtcCents, attachmentName ("Facture-…pdf", "Avoir-…pdf").
nlohmann::json invoice_email_draft(Connection& db, const std::string& organization_id,
                                   const std::string& invoice_id, TimePoint now);

// The prepared INVOICE_EMAIL: actionId, payloadSha256.
nlohmann::json prepare_invoice_email(Connection& db, const std::string& organization_id,
                                     const std::string& invoice_id, const EmailRequest& request,
                                     TimePoint now);

// The kept PDF's digest, if the document has its PDF.
std::optional<std::string> kept_pdf_sha256(Connection& db, const std::string& invoice_id);

// `to` and `at` of the last e-mail delivered, or null.
nlohmann::json last_email_json(Connection& db, const Invoice& invoice);

// "15/04/2026" for "2026-04-15".
std::string short_date(const std::string& date);

actions::SendingSeam invoice_sending_seam();

// Once an invoice e-mail or a reminder has left, in the transaction that marks
// it done: the invoice's last e-mail, or the reminder settled. Other kinds of
// actions are not the invoices'.
void record_sent(Connection& db, const actions::Action& action, TimePoint at);

}  // namespace ardoxa::invoices
