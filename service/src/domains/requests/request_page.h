// The public request page behind a request link: a plain HTML form without
// any script, under its own strict content-security policy, every text
// escaped. It shows the company's raison sociale and SIRET and the items
// marked "Visible sur mon lien de demande" (never a price). Its submission
// follows the rules of the request form: a phone or an e-mail, no control
// character (C0, DEL, C1; the text keeps its line breaks), the contact
// form's limits and 20 000 characters for the text. A cut or replaced link
// answers 404 and stores nothing.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa::requests {

void add_request_page_routes(Router& router, Services& services);

// The text made safe inside HTML text and attribute values.
std::string html_escape(std::string_view text);

}  // namespace ardoxa::requests
