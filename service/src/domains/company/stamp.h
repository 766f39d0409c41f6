// The company stamp, drawn from its identity: the legal name, the address,
// the postal code and city, and the SIRET when there is one, inside a frame,
// in stamp blue on a transparent ground. A PNG made with cairo and pango on a
// font pinned through a private fontconfig, so the same identity always gives
// the same bytes.
#pragma once

#include <string>

#include "domains/company/identity_records.h"

namespace ardoxa::company {

std::string stamp_png(const CompanyIdentity& identity);

}  // namespace ardoxa::company
