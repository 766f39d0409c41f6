#include "domains/feedback/feedback_rules.h"

#include <array>
#include <algorithm>

#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa::feedback {

namespace {

constexpr std::array<std::string_view, 6> kPlatforms = {"Windows", "Mac", "Linux", "iOS", "Android", "Web"};

}  // namespace

std::string remove_control_characters(const std::string& text) {
  std::u32string kept;
  for (char32_t c : utf8_decode(text)) {
    if ((is_c0_or_del(c) || is_c1(c)) && c != '\t' && c != '\n' && c != '\r') continue;
    kept += c;
  }
  return utf8_encode(kept);
}

Submitted clean(Submitted submitted) {
  if (submitted.kind != "SOUCI" && submitted.kind != "AMELIORATION") throw refused("TYPE_DE_RETOUR_INVALIDE");
  // Cutting can leave white space at the end, trimmed again: the length is
  // checked on the text as it is kept.
  submitted.message = trim(cut_chars(trim(remove_control_characters(submitted.message)), 4000));
  if (char_count(submitted.message) < 3) throw refused("MESSAGE_TROP_COURT");
  if (submitted.screen) submitted.screen = cut_chars(*submitted.screen, 80);
  if (submitted.app_version) submitted.app_version = cut_chars(*submitted.app_version, 40);
  if (std::find(kPlatforms.begin(), kPlatforms.end(), submitted.platform) == kPlatforms.end()) {
    throw refused("PLATEFORME_INVALIDE");
  }
  return submitted;
}

}  // namespace ardoxa::feedback
