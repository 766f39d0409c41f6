#pragma once

#include "domains/domain_module.h"

namespace ardoxa {

// The yearly sequences of document numbers (document_numbers.h).
DomainModule numbering_module();

}  // namespace ardoxa
