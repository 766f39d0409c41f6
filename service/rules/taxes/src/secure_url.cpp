/*
 * Judges an address from its text alone, without contacting the host. IsSecureUrl checks the
 * scheme, scans the whole text for spaces and control characters, then cuts out the authority and
 * splits it into host and port. The first failed check ends with false.
 */
#include "ardoxa/rules/taxes/secure_url.h"

#include <cctype>
#include <string>

namespace ardoxa::rules::taxes {
namespace {

// White space as JavaScript's \s knows it, and control characters, in UTF-8.
bool HasSpaceOrControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up go on to the checks below, since they may belong to an ordinary accented
    // letter.
    if (c <= 0x20 || c == 0x7f) return true;
    // C1 controls, U+0080 to U+009F.
    if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f) return true;
    const std::string_view rest = text.substr(i);
    for (const std::string_view space :
         {"\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
          "\u2008", "\u2009", "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000", "\ufeff"}) {
      if (rest.starts_with(space)) return true;
    }
  }
  return false;
}

bool ValidPort(std::string_view port) {
  // Covers both an address without a colon and one whose colon has nothing after it.
  if (port.empty()) return true;
  // At most five digits keeps the number at 99999 or less, so std::stoi cannot overflow.
  if (port.size() > 5) return false;
  for (const char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return std::stoi(std::string(port)) <= 65535;
}

}  // namespace

bool IsSecureUrl(std::string_view text) {
  constexpr std::string_view kScheme = "https://";
  if (text.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != kScheme[i]) return false;
  }
  if (HasSpaceOrControl(text)) return false;
  std::string_view authority = text.substr(kScheme.size());
  // Browsers read a backslash as a slash in https addresses, so it ends the authority too.
  authority = authority.substr(0, authority.find_first_of("/?#\\"));
  // A user name or password before the host would let another site pass for
  // the one named first.
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  std::string_view port;
  // A bracketed IPv6 host contains colons of its own, so it is not split. Otherwise "a.fr:8443"
  // gives host "a.fr" and port "8443".
  if (!host.starts_with('[')) {
    const std::size_t colon = host.rfind(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
    }
  }
  if (host.empty() || !ValidPort(port)) return false;
  for (const char c : host) {
    if (std::string_view("%<>^|@").find(c) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace ardoxa::rules::taxes
