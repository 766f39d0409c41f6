// ardoxa-devservice [--port N] [--data DIR] [--seed demo|none]
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ardoxa {

struct Settings {
  int port = 3000;
  std::string data_dir;  // empty: the default below
  std::string seed = "demo";
};

// The default data directory: $XDG_STATE_HOME/ardoxa-devservice, else
// ~/.local/state/ardoxa-devservice, else ./ardoxa-devservice-data.
std::string default_data_dir();

// The settings, or the message to print when the arguments are wrong.
struct ParsedCommandLine {
  std::optional<Settings> settings;
  std::string error;
  bool help = false;
};
ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace ardoxa
