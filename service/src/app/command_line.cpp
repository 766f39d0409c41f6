/*
 * Turns the program's arguments into settings, an error message or a request for help. Arguments
 * are read left to right as name and value pairs, and the first mistake or help flag ends the
 * reading. The data directory falls back to one taken from the environment only after the last
 * argument.
 */
#include "app/command_line.h"

#include <cstdlib>

namespace ardoxa {

const char* const kUsage =
    "usage : ardoxa-devservice [--port N] [--data DOSSIER] [--seed demo|none]\n"
    "  --port N        port d'écoute sur 127.0.0.1 (3000 par défaut ; 0 : un port libre)\n"
    "  --data DOSSIER  dossier du fichier de données SQLite\n"
    "  --seed demo     ajoute l'entreprise de démonstration si elle manque (par défaut) ; none : rien\n";

// An empty variable counts as unset; used as is, it would give a path directly under the root.
std::string default_data_dir() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
    return std::string(state) + "/ardoxa-devservice";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/state/ardoxa-devservice";
  }
  return "ardoxa-devservice-data";
}

ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments) {
  Settings settings;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--help" || name == "-h") return {std::nullopt, "", true};
    if (name != "--port" && name != "--data" && name != "--seed") {
      return {std::nullopt, "option inconnue : " + name, false};
    }
    if (i + 1 >= arguments.size()) return {std::nullopt, "valeur manquante après " + name, false};
    // The next argument is the value whatever it looks like: "--data --help" names a directory
    // called --help. A repeated option keeps its last value.
    const std::string& value = arguments[++i];
    if (name == "--port") {
      char* end = nullptr;
      const long port = std::strtol(value.c_str(), &end, 10);
      // "80x" leaves end on the x, and a number too big for long is clamped by strtol, so both are
      // refused.
      if (value.empty() || *end != '\0' || port < 0 || port > 65535) {
        return {std::nullopt, "port invalide : " + value, false};
      }
      settings.port = static_cast<int>(port);
    } else if (name == "--data") {
      if (value.empty()) return {std::nullopt, "dossier vide", false};
      settings.data_dir = value;
    } else {
      if (value != "demo" && value != "none") return {std::nullopt, "--seed attend demo ou none", false};
      settings.seed = value;
    }
  }
  if (settings.data_dir.empty()) settings.data_dir = default_data_dir();
  return {settings, "", false};
}

}  // namespace ardoxa
