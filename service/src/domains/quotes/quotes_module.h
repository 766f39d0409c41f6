#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

// Quotes: drafts synchronised from the devices, their figures, the quote
// settings; their entries in the search index and on the client page.
DomainModule quotes_module();

}  // namespace ardoxa
