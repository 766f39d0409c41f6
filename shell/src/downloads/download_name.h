// The name a download is saved under. The name comes from the page (the
// link's download name), so it is reduced to a safe base name first; a name
// already taken in the folder gets " (2)", " (3)"… before its last extension.
#pragma once

#include <string>
#include <string_view>

namespace ardoxa {

// The name used when nothing usable is left of the page's.
inline constexpr std::string_view kDefaultDownloadName = "fichier";

// A name that stays inside the download folder: only what follows the last
// "/" or "\", invalid UTF-8 replaced, control characters removed, white
// space trimmed, at most 200 bytes (the extension kept); "fichier" for an
// empty name, "." or "..".
std::string safe_download_name(std::string_view suggested);

// `name` with " (n)" before its last extension: "x.pdf" → "x (2).pdf",
// "x" → "x (2)", ".bashrc" → ".bashrc (2)". n = 1 gives the name itself.
std::string numbered_name(std::string_view name, int n);

}  // namespace ardoxa
