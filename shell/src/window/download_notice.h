// Tells the user where a download went, outside the window (the window shows
// only the page): a desktop notification through the session's notification
// service, with "Ouvrir le dossier" to open the folder, and the path on
// standard output.
#pragma once

#include <string>

namespace ardoxa {

// "Fichier enregistré": the file name and its folder, with "Ouvrir le dossier".
void notice_download_saved(const std::string& path);

// "Fichier non enregistré": the name the page asked for.
void notice_download_failed(const std::string& name);

}  // namespace ardoxa
