// Sending a signed quote to its client: the form's draft
// (`quoteEmailDraft`), the prepared QUOTE_EMAIL action (`prepareQuoteEmail`)
// that the owner approves with its digest, and what the quotes module adds to
// its sending (the PDF attached, read again and checked against the digest
// approved; the quote's `lastEmail` once delivered).
//
// prepareQuoteEmail refuses, before anything is stored:
//   400 DESTINATAIRE_INVALIDE  `to` is not an e-mail address (254 at most)
//   400 OBJET_INVALIDE         `subject`: blank, over 200, a tab or a line break
//   400 TEXTE_INVALIDE         `text`: blank, over 20 000, CR or another control
//   409 PAS_ENVOYABLE          the quote is neither SIGNE nor ACCEPTE
//   409 CLIENT_ANONYMISE       the quote's client was anonymised
//   409 ENVOI_EN_COURS         an e-mail of this quote is approved and not done
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/actions/sending_seam.h"
#include "http/json_body.h"
#include "store/database.h"

namespace ardoxa::quotes {

struct QuoteEmailRequest {
  std::string to;  // trimmed and lower-cased
  std::string subject;
  std::string text;
  bool save_email_on_client = false;
};

// The body, strictly; 400 with the first failing field's code.
QuoteEmailRequest read_email_request(JsonBody& body);

nlohmann::json email_draft(Connection& db, const std::string& organization_id, const std::string& quote_id,
                           TimePoint now);

// {actionId, payloadSha256}
nlohmann::json prepare_email(Connection& db, const std::string& organization_id, const std::string& quote_id,
                             const QuoteEmailRequest& request, TimePoint now);

actions::SendingSeam quote_email_sending();

}  // namespace ardoxa::quotes
