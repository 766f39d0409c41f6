/*
 * Normalises a typed e-mail address to trimmed lower case and accepts it only if both sides of the
 * "@" match a restricted grammar. Lower-casing comes before the character tests, which know only
 * the letters a to z and so refuse accented ones. The optional variant settles missing and blank
 * input itself and leaves the rest to the same check.
 */
#include "ardoxa/rules/validation/email_address.h"

#include "ardoxa/rules/validation/generic_messages.h"
#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa::rules {
namespace {

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool IsLocalCharacter(char c) {
  return IsLetterOrDigit(c) || c == '_' || c == '\'' || c == '+' || c == '-';
}

// Dot-separated runs of local characters, not ending with an apostrophe.
bool IsLocalPart(std::string_view local) {
  if (local.empty() || local.back() == '\'') return false;
  bool run_started = false;
  for (const char c : local) {
    if (c == '.') {
      // A dot needs a character before it, so ".a" and "a..b" fail here; a trailing dot leaves
      // run_started false and fails at the end.
      if (!run_started) return false;
      run_started = false;
    } else if (IsLocalCharacter(c)) {
      run_started = true;
    } else {
      return false;
    }
  }
  return run_started;
}

// Labels of letters, digits and hyphens (not first), each followed by a dot,
// then a final label of at least two letters.
bool IsDomain(std::string_view domain) {
  const std::size_t last_dot = domain.rfind('.');
  if (last_dot == std::string_view::npos) return false;
  const std::string_view final_label = domain.substr(last_dot + 1);
  if (final_label.size() < 2) return false;
  for (const char c : final_label) {
    if (c < 'a' || c > 'z') return false;
  }
  // Keeps the last dot, so that each find below succeeds and the loop ends on an empty rest:
  // "a.b.fr" leaves "a.b.", read as "a" then "b".
  std::string_view labels = domain.substr(0, last_dot + 1);
  while (!labels.empty()) {
    const std::size_t dot = labels.find('.');
    const std::string_view label = labels.substr(0, dot);
    if (label.empty() || label.front() == '-') return false;
    for (const char c : label) {
      if (!IsLetterOrDigit(c) && c != '-') return false;
    }
    labels.remove_prefix(dot + 1);
  }
  return true;
}

}  // namespace

std::optional<std::string> NormalizeEmail(std::string_view typed) {
  const auto text = DecodeUtf8(typed);
  // The length is measured in characters before trimming, so surrounding spaces count.
  if (!text || text->size() > kEmailMax) return std::nullopt;
  const std::string address = LowerAscii(EncodeUtf8(TrimWhiteSpace(*text)));
  // Splits at the first "@"; a second one lands in the domain, where no label accepts it.
  const std::size_t at = address.find('@');
  if (at == std::string::npos) return std::nullopt;
  const std::string_view view(address);
  if (!IsLocalPart(view.substr(0, at)) || !IsDomain(view.substr(at + 1))) return std::nullopt;
  return address;
}

Checked<std::string> CheckEmailAddress(std::string_view typed) {
  auto address = NormalizeEmail(typed);
  if (!address) return Checked<std::string>::Fail(kInvalidEmail);
  return Checked<std::string>::Pass(std::move(*address));
}

Checked<std::optional<std::string>> CheckOptionalEmailAddress(
    const std::optional<std::string>& typed) {
  using Result = Checked<std::optional<std::string>>;
  if (!typed) return Result::Pass(std::nullopt);
  const auto trimmed = TrimWhiteSpaceUtf8(*typed);
  // Invalid UTF-8 gives no trimmed text, so it goes on to CheckEmailAddress and fails instead of
  // passing as blank.
  if (trimmed && trimmed->empty()) return Result::Pass(std::nullopt);
  const auto checked = CheckEmailAddress(*typed);
  if (!checked.ok()) return Result::Fail(checked.message());
  return Result::Pass(checked.value());
}

}  // namespace ardoxa::rules
