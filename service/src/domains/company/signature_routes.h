// The owner's signature and the company stamp: saveSignature, signatureBlob
// and stampBlob.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_signature_routes(Router& router, Services& services);

}  // namespace ardoxa
