// The web view's downloads (files the page saves through a download link):
// each lands in the user's download folder under a free, safe name, never
// overwriting a file; a failed download leaves nothing behind; the user is
// told where the file went (window/download_notice.h).
#pragma once

#include <webkit2/webkit2.h>

namespace ardoxa {

void handle_downloads(WebKitWebContext* context);

}  // namespace ardoxa
