// Whether the organisation may put a VAT category on its items: one of the
// options the company's tax settings offer it (vatCategories).
#pragma once

#include <string>

#include "store/database.h"

namespace ardoxa::catalogue {

bool vat_category_offered(Connection& db, const std::string& organization_id, const std::string& category);

}  // namespace ardoxa::catalogue
