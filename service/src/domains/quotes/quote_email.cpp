/*
 * Carries a signed or accepted quote from the e-mail form to the delivered message. email_draft
 * proposes the fields, read_email_request checks what comes back, and prepare_email fixes the
 * recipient, the text and the PDF's digest in the payload of an action. The callbacks of
 * quote_email_sending later work from that payload. Its keys are therefore shared: renaming
 * quoteId, pdfSha256 or to means changing the callbacks, and for quoteId the SQL of
 * send_in_progress as well.
 */
#include "domains/quotes/quote_email.h"

#include "ardoxa/rules/amounts/money.h"
#include "ardoxa/rules/validation/email_address.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "clock/iso_time.h"
#include "crypto/digest.h"
#include "domains/actions/actions_engine.h"
#include "domains/clients/client_store.h"
#include "domains/company/identity_store.h"
#include "domains/quotes/quote_store.h"
#include "domains/quotes/quote_view.h"
#include "http/api_error.h"

namespace ardoxa::quotes {

namespace {

using nlohmann::json;

// Used both for the form and for the preparation, because the quote's status may change between
// the two. A discarded quote is answered like one that does not exist; any status other than
// signed or accepted is a conflict.
Quote sendable_quote(Connection& db, const std::string& organization_id, const std::string& quote_id) {
  auto quote = find_quote(db, organization_id, quote_id);
  if (!quote || quote->discarded()) throw not_found();
  if (quote->status != kSigned && quote->status != kAccepted) throw conflict("PAS_ENVOYABLE");
  return std::move(*quote);
}

std::string attachment_name(const Quote& quote) { return "Devis-" + quote.number.value_or("") + ".pdf"; }

bool send_in_progress(Connection& db, const std::string& organization_id, const std::string& quote_id) {
  // The quote is found through the payload's quoteId. Only APPROVED and EXECUTING count, so an
  // action in another state, such as one prepared but not yet approved, does not block a new
  // preparation.
  Statement rows = db.prepare(
      "SELECT COUNT(*) FROM actions WHERE organization_id = ? AND kind = 'QUOTE_EMAIL' "
      "AND status IN ('APPROVED', 'EXECUTING') AND json_extract(payload, '$.quoteId') = ?");
  rows.bind_all(organization_id, quote_id);
  rows.step();
  const bool busy = rows.integer(0) > 0;
  // COUNT gives a single row; stepping past it finishes the read before the caller goes on to its
  // writes.
  while (rows.step()) {
  }
  return busy;
}

}  // namespace

// All the fields are read and the body is finished before their content is judged, so a malformed
// body is reported ahead of an invalid address. The recipient, the subject and the text are then
// checked in that order, and the first failure is the one returned.
QuoteEmailRequest read_email_request(JsonBody& body) {
  QuoteEmailRequest request;
  const std::string to = body.text("to");
  const std::string subject = body.text("subject");
  const std::string text = body.text("text");
  request.save_email_on_client = body.boolean("saveEmailOnClient");
  body.finish();
  const auto address = rules::NormalizeEmail(to);
  if (!address) throw refused("DESTINATAIRE_INVALIDE");
  request.to = *address;
  const auto checked_subject = rules::CheckText(rules::MailSubject(200), subject);
  if (!checked_subject.ok()) throw refused("OBJET_INVALIDE");
  request.subject = checked_subject.value();
  const auto checked_text = rules::CheckText(rules::MailBody(), text);
  if (!checked_text.ok()) throw refused("TEXTE_INVALIDE");
  request.text = checked_text.value();
  return request;
}

json email_draft(Connection& db, const std::string& organization_id, const std::string& quote_id,
                 TimePoint now) {
  const Quote quote = sendable_quote(db, organization_id, quote_id);
  const QuoteFigures figures = stored_figures(quote, quote_reading(db, organization_id, now));
  std::optional<clients::Client> client;
  if (quote.input.client_id) client = clients::find(db, organization_id, *quote.input.client_id);
  const auto identity = company::find_identity(db, organization_id);
  const std::string company = identity ? identity->legal_name : "";
  const std::string number = quote.number.value_or("");
  const std::string total = rules::amounts::money_text(figures.total_ttc_cents);
  std::string text =
      "Bonjour,\n\nVeuillez trouver ci-joint notre devis " + number + " d'un montant de " + total +
      " TTC.\n\nPour l'accepter, il vous suffit de nous le retourner signé ou de nous répondre par "
      "e-mail.\n\nBien cordialement,";
  // Without a recorded identity the message ends on the closing formula, and the subject below
  // keeps only the quote number.
  if (!company.empty()) text += "\n" + company;
  // `to` is an empty string, not null, when there is no client or no address, whereas `toName` is
  // null when there is no client or the client was anonymised.
  return {{"quoteNumber", number},
          {"to", client && client->email ? json(*client->email) : json("")},
          {"toName", client && !client->anonymized() ? json(client->name) : json(nullptr)},
          {"subject", "Devis " + number + (company.empty() ? "" : " — " + company)},
          {"text", text},
          {"totalTtcCents", figures.total_ttc_cents},
          {"attachmentName", attachment_name(quote)}};
}

json prepare_email(Connection& db, const std::string& organization_id, const std::string& quote_id,
                   const QuoteEmailRequest& request, TimePoint now) {
  const Quote quote = sendable_quote(db, organization_id, quote_id);
  std::optional<clients::Client> client;
  if (quote.input.client_id) client = clients::find(db, organization_id, *quote.input.client_id);
  if (client && client->anonymized()) throw conflict("CLIENT_ANONYMISE");
  if (send_in_progress(db, organization_id, quote.id)) throw conflict("ENVOI_EN_COURS");
  const auto pdf = quote_pdf(db, quote.id);
  if (!pdf) throw conflict("PAS_ENVOYABLE");
  // This function's own refusals all come before this point, so a request it refuses leaves the
  // client's record alone. A client with no address also differs from request.to, and so receives
  // the new one.
  if (request.save_email_on_client && client && client->email != request.to) {
    // Starts from the client's current fields, so that the update changes nothing but the address.
    clients::ClientInput input = *client;
    input.email = request.to;
    clients::update(db, *client, input, now);
  }
  const QuoteFigures figures = stored_figures(quote, quote_reading(db, organization_id, now));
  // The digest ties the action to the PDF as it is now, and the attachment callback compares the
  // stored file with it again.
  const json payload = {{"quoteId", quote.id},
                        {"quoteNumber", quote.number.value_or("")},
                        {"pdfSha256", sha256_hex(pdf->bytes)},
                        {"totalTtcCents", figures.total_ttc_cents},
                        {"to", request.to},
                        {"toName", client ? json(client->name) : json(nullptr)},
                        {"subject", request.subject},
                        {"text", request.text}};
  const actions::Action action = actions::prepare(db, organization_id, actions::kQuoteEmail, payload, now);
  return {{"actionId", action.id}, {"payloadSha256", action.payload_sha256}};
}

actions::SendingSeam quote_email_sending() {
  return {
      .kinds = {actions::kQuoteEmail},
      .attachments = [](Connection& db,
                        const actions::Action& action) -> std::optional<std::vector<MailAttachment>> {
        // Returns no attachment list at all, rather than an empty one, when the quote or its PDF
        // cannot be found or the PDF has changed.
        const std::string quote_id = action.payload.at("quoteId").get<std::string>();
        const auto quote = find_quote(db, action.organization_id, quote_id);
        if (!quote) return std::nullopt;
        const auto pdf = quote_pdf(db, quote_id);
        if (!pdf) return std::nullopt;
        const std::string digest = sha256_hex(pdf->bytes);
        // The bytes are hashed afresh here; a PDF regenerated since the preparation, even with the
        // same amounts, fails this test if a single byte differs.
        if (digest != action.payload.at("pdfSha256").get<std::string>()) return std::nullopt;
        return std::vector<MailAttachment>{{.name = attachment_name(*quote),
                                            .type = "application/pdf",
                                            .size = static_cast<long long>(pdf->bytes.size()),
                                            .sha256 = digest}};
      },
      .delivered =
          [](Connection& db, const actions::Action& action, TimePoint at) {
            // The address comes from the payload, so lastEmail shows where the message went even
            // if the client's address has changed since.
            set_last_email(db, action.payload.at("quoteId").get<std::string>(),
                           {action.payload.at("to").get<std::string>(), iso_utc(at)});
          },
  };
}

}  // namespace ardoxa::quotes
