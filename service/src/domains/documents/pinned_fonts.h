// The fonts every drawing of the service uses (the company stamp, the
// quote and invoice PDFs): DejaVu Sans regular and bold, loaded through a
// private fontconfig configuration of those two files only, so that neither
// the system's nor the user's fonts or settings take part and the same input
// always gives the same bytes.
//
// Pango and fontconfig are not safe to use from several threads at once:
// every drawing holds `drawing_lock()` while it lays out and draws.
#pragma once

#include <mutex>

#include <pango/pangocairo.h>

namespace ardoxa::documents {

// The one family name the pinned files give.
inline constexpr const char* kFontFamily = "DejaVu Sans";

std::mutex& drawing_lock();

// The font map over the pinned files; made once, kept for the process.
PangoFontMap* pinned_font_map();

// A new context on the pinned fonts with the fixed rendering options
// (grey antialiasing, no hinting of outlines or metrics); the caller unrefs it.
PangoContext* pinned_context();

}  // namespace ardoxa::documents
