// The company module as the service's domain list sees it: the company's
// identity, trade pack, tax settings, accountant, way of working, signature
// and stamp, and the VAT categories other modules offer.
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule company_module();

}  // namespace ardoxa
