/*
 * Builds one process-wide font map from two font files and hands out drawing contexts on it.
 */
#include "domains/documents/pinned_fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <stdexcept>
#include <string>

namespace ardoxa::documents {

std::mutex& drawing_lock() {
  static std::mutex lock;
  return lock;
}

PangoFontMap* pinned_font_map() {
  // The static is filled on the first call. If a font file cannot be added, the exception leaves
  // it unset and the next call tries again.
  static PangoFontMap* map = [] {
    FcConfig* config = FcConfigCreate();
    for (const char* file : {ARDOXA_STAMP_FONT_REGULAR, ARDOXA_STAMP_FONT_BOLD}) {
      if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file))) {
        throw std::runtime_error(std::string("police introuvable : ") + file);
      }
    }
    PangoFontMap* fonts = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // The font map takes its own reference to the configuration, so the destroy below drops only
    // ours.
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fonts), config);
    FcConfigDestroy(config);
    return fonts;
  }();
  return map;
}

PangoContext* pinned_context() {
  PangoContext* context = pango_font_map_create_context(pinned_font_map());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  // The context copies the options, which can then be freed.
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  return context;
}

}  // namespace ardoxa::documents
