/*
 * Reduces a Host value to its name by dropping the port, then compares it, ignoring ASCII case,
 * with three fixed loopback names.
 */
#include "http/loopback_host.h"

#include <algorithm>
#include <array>
#include <string>

#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa {

bool loopback_host(std::string_view host) {
  if (host.empty()) return true;
  std::string_view name = host;
  if (name.front() == '[') {
    // An IPv6 name contains colons, so the port is looked for only after the bracket: [::1]:8080
    // keeps [::1], while [::1]x is refused.
    const size_t close = name.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view rest = name.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    name = name.substr(0, close + 1);
  } else if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
    name = name.substr(0, colon);
  }
  const std::string lower = rules::LowerAscii(name);
  constexpr std::array<std::string_view, 3> kNames = {"127.0.0.1", "localhost", "[::1]"};
  return std::find(kNames.begin(), kNames.end(), lower) != kNames.end();
}

}  // namespace ardoxa
