/*
 * Cleans and checks a feedback message before it is kept. clean() works on its own copy: it
 * refuses an unknown kind, cleans the texts, then refuses an unknown platform. Each refusal is an
 * exception, so a returned value has passed every check. Texts are decoded first, so that C1
 * characters are tested as whole characters and not as UTF-8 bytes.
 */
#include "domains/feedback/feedback_rules.h"

#include <array>
#include <algorithm>

#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa::feedback {

namespace {

constexpr std::array<std::string_view, 6> kPlatforms = {"Windows", "Mac", "Linux", "iOS", "Android", "Web"};

}  // namespace

std::string remove_control_characters(const std::string& text, bool multi_line) {
  const std::u32string decoded = utf8_decode(text);
  std::u32string kept;
  for (size_t i = 0; i < decoded.size(); ++i) {
    char32_t c = decoded[i];
    if (c == '\r') {
      if (i + 1 < decoded.size() && decoded[i + 1] == '\n') continue;  // the LF that follows stays
      // On one line this line feed is dropped further down: "a\rb" gives "ab", against "a\nb" on
      // several lines.
      c = '\n';
    }
    if (c == '\t' && !multi_line) c = ' ';
    const bool kept_control = multi_line && (c == '\t' || c == '\n');
    if ((is_c0_or_del(c) || is_c1(c)) && !kept_control) continue;
    kept += c;
  }
  return utf8_encode(kept);
}

namespace {

std::optional<std::string> one_line(const std::optional<std::string>& text, size_t max) {
  if (!text) return std::nullopt;
  // Trimmed before the cut so that leading spaces do not use up `max`, and after it because the
  // cut may end on a space.
  std::string cleaned = trim(cut_chars(trim(remove_control_characters(*text, false)), max));
  if (cleaned.empty()) return std::nullopt;
  return cleaned;
}

}  // namespace

Submitted clean(Submitted submitted) {
  if (submitted.kind != "SOUCI" && submitted.kind != "AMELIORATION") throw refused("TYPE_DE_RETOUR_INVALIDE");
  // Cutting can leave white space at the end, trimmed again: the length is
  // checked on the text as it is kept.
  submitted.message = trim(cut_chars(trim(remove_control_characters(submitted.message, true)), 4000));
  if (char_count(submitted.message) < 3) throw refused("MESSAGE_TROP_COURT");
  submitted.screen = one_line(submitted.screen, 80);
  submitted.app_version = one_line(submitted.app_version, 40);
  if (std::find(kPlatforms.begin(), kPlatforms.end(), submitted.platform) == kPlatforms.end()) {
    throw refused("PLATEFORME_INVALIDE");
  }
  return submitted;
}

}  // namespace ardoxa::feedback
