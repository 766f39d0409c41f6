// The invoices module: invoices, deposit invoices and (later) credit notes,
// their drafts, their issuing with its numbering, and the invoice settings.
#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

DomainModule invoices_module();

}  // namespace ardoxa
