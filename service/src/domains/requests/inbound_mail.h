// What stands in for the mail channel: a development route delivers an
// inbound e-mail (`to`, `from`, `subject`, `text`, `attachments`). It
// becomes an EMAIL request only when `to` is an organisation's current
// inbound address, `from` is its owner's sign-in address or an allowed
// sender, and fewer than 30 were kept at that address that day; otherwise it
// is discarded and the answer says why. Attachments are counted, never kept.
// A second development route takes the assistant offline and back.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa::requests {

void add_inbound_mail_routes(Router& router, Services& services);

}  // namespace ardoxa::requests
