/*
 * Gives a web context two null-terminated lists: hyphenated language tags for page content, and an
 * underscored locale name for spell-checking.
 */
#include "window/page_language.h"

namespace ardoxa {

void ask_for_french(WebKitWebContext* context) {
  static const char* const kLanguages[] = {"fr-FR", "fr", nullptr};
  webkit_web_context_set_preferred_languages(context, kLanguages);
  static const char* const kSpellChecking[] = {"fr_FR", nullptr};
  webkit_web_context_set_spell_checking_languages(context, kSpellChecking);
}

}  // namespace ardoxa
