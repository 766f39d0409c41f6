/*
 * Draws the company identity as centred lines inside a double frame and returns the PNG bytes. The
 * layouts are made and measured first, because the image height depends on how the text wraps;
 * then the surface is created, the frame stroked and the text shown. The drawing lock is taken
 * before the pinned font context and held until the function returns.
 */
#include "domains/company/stamp.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <vector>

#include "domains/documents/pinned_fonts.h"

namespace ardoxa::company {
namespace {

constexpr int kWidth = 640;
constexpr int kPadding = 28;
constexpr double kInk[] = {0x1d / 255.0, 0x3c / 255.0, 0x8f / 255.0};

struct Line {
  std::string text;
  int size;  // pixels
  bool bold;
};

// Gives back a layout that the caller must unref. The font description can be freed here because
// the layout keeps its own copy.
PangoLayout* layout_of(PangoContext* context, const Line& line) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, documents::kFontFamily);
  pango_font_description_set_weight(font, line.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, line.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  // Text wraps at 640 - 2 * 28 = 584 pixels; WORD_CHAR also breaks inside a word too long for one
  // line.
  pango_layout_set_width(layout, (kWidth - 2 * kPadding) * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, line.text.c_str(), static_cast<int>(line.text.size()));
  return layout;
}

// Cairo may deliver the PNG in several pieces, so each is added to the end of the string behind
// closure.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string stamp_png(const CompanyIdentity& identity) {
  std::vector<Line> lines = {{identity.legal_name, 30, true}, {identity.address_line1, 22, false}};
  if (identity.address_line2) lines.push_back({*identity.address_line2, 22, false});
  lines.push_back({identity.postal_code + " " + identity.city, 22, false});
  if (identity.siret) lines.push_back({"SIRET " + grouped_siret(*identity.siret), 20, false});

  std::lock_guard lock(documents::drawing_lock());
  PangoContext* context = documents::pinned_context();

  std::vector<PangoLayout*> layouts;
  int height = 2 * kPadding;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    layouts.push_back(layout_of(context, lines[i]));
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layouts.back(), &w, &h);
    // The gap is 10 after the legal name and 4 after the other lines, the last included. The
    // drawing loop must add the same gaps, or the text no longer matches the measured height.
    height += h + (i == 0 ? 10 : 4);
  }

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, kInk[0], kInk[1], kInk[2]);
  // The frame: a rounded rectangle, doubled inside.
  for (const auto& [inset, width] : {std::pair{3.0, 4.0}, std::pair{11.0, 1.5}}) {
    const double x = inset;
    const double y = inset;
    const double w = kWidth - 2 * inset;
    const double h = height - 2 * inset;
    // The inner frame gets a tighter corner: 14 - 3 / 2 = 12.5 outside, 14 - 11 / 2 = 8.5 inside.
    const double r = 14 - inset / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -G_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, G_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, G_PI / 2, G_PI);
    cairo_arc(cr, x + r, y + r, r, G_PI, 3 * G_PI / 2);
    cairo_close_path(cr);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  pango_cairo_update_context(cr, context);
  double y = kPadding;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    cairo_move_to(cr, kPadding, y);
    // The context was updated for this surface after the layouts were made, so each layout must be
    // told to recompute what it cached.
    pango_layout_context_changed(layouts[i]);
    pango_cairo_show_layout(cr, layouts[i]);
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layouts[i], &w, &h);
    y += h + (i == 0 ? 10 : 4);
    g_object_unref(layouts[i]);
  }
  cairo_destroy(cr);
  std::string png;
  cairo_surface_write_to_png_stream(surface, append, &png);
  cairo_surface_destroy(surface);
  g_object_unref(context);
  return png;
}

}  // namespace ardoxa::company
