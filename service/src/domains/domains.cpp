// The service's domains. Adding one: its folder under domains/ with a
// `<domain>_module()`, and one line here (after the modules it builds on).
#include "domains/actions/actions_module.h"
#include "domains/catalogue/catalogue_module.h"
#include "domains/clients/clients_module.h"
#include "domains/company/company_module.h"
#include "domains/domain_module.h"
#include "domains/export/export_module.h"
#include "domains/feedback/feedback_module.h"
#include "domains/home/home_module.h"
#include "domains/invoices/invoices_module.h"
#include "domains/missions/missions_module.h"
#include "domains/numbering/numbering_module.h"
#include "domains/onboarding/onboarding_module.h"
#include "domains/quotes/quotes_module.h"
#include "domains/requests/requests_module.h"
#include "domains/search/search_module.h"
#include "domains/session/session_module.h"

namespace ardoxa {

const std::vector<DomainModule>& domain_modules() {
  static const std::vector<DomainModule> modules = {
      session_module(),  company_module(), onboarding_module(), feedback_module(),  search_module(),
      clients_module(),  export_module(),  catalogue_module(),  numbering_module(), quotes_module(),
      invoices_module(), actions_module(), missions_module(),   requests_module(),  home_module(),
  };
  return modules;
}

}  // namespace ardoxa
