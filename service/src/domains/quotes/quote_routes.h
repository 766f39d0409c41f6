#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

// quotes, quote, syncQuote (POST and PUT), discardQuote, quoteSettings, saveQuoteSettings.
void add_quote_routes(Router& router, Services& services);

}  // namespace ardoxa
