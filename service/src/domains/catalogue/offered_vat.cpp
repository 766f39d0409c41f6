#include "domains/catalogue/offered_vat.h"

namespace ardoxa::catalogue {

// Until the company's tax settings are kept, every known category is offered.
bool vat_category_offered(Connection&, const std::string&, const std::string&) { return true; }

}  // namespace ardoxa::catalogue
