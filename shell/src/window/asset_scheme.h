// The "ardoxa" URL scheme: answers the web view's requests from the embedded
// assets, with the security policy on every page.
#pragma once

#include <webkit2/webkit2.h>

#include "assets/asset_server.h"

namespace ardoxa {

inline constexpr char kAssetScheme[] = "ardoxa";
inline constexpr char kPageUri[] = "ardoxa://localhost/";

// Registers the scheme on `context` and marks it secure and CORS-enabled so
// that the page's origin is a secure context. `server` must outlive `context`.
void register_asset_scheme(WebKitWebContext* context, const AssetServer& server);

}  // namespace ardoxa
