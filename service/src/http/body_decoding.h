// Request bodies sent compressed (Content-Encoding gzip, x-gzip or deflate)
// are decoded before any handler sees them, and held to the same size limit
// as what was received: decoding stops as soon as the decoded text passes it.
#pragma once

#include <cstddef>

#include "http/http_request.h"

namespace ardoxa {

// Replaces the body by its decoded text and drops Content-Encoding. Throws
// ApiError: 413 TROP_GROS beyond `limit` decoded bytes, 415 TYPE_DE_CONTENU
// for another encoding (or several), 400 REQUETE_INVALIDE when the data is
// not what its encoding says.
void decode_body(HttpRequest& request, size_t limit);

}  // namespace ardoxa
