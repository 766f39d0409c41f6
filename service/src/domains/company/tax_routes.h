// The company's taxes: previewTaxes, confirmTaxes, and the VAT categories
// it offers (vatCategories).
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_tax_routes(Router& router, Services& services);

}  // namespace ardoxa
