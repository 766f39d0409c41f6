/*
 * Builds the demonstration company's profile by calling the stores of the company domain directly.
 * The identity comes from a directory lookup, the tax rates from a preview of fixed answers, and
 * the signature from a small Cairo drawing encoded as PNG and then Base64. The organisation must
 * already exist, since each save is made under its identifier, with the time held in `demo`.
 */
#include "domains/company/company_demo.h"

#include <cairo.h>

#include <cmath>

#include "clock/iso_time.h"
#include "domains/company/accountant_store.h"
#include "domains/company/directory.h"
#include "domains/company/identity_store.h"
#include "domains/company/memory_store.h"
#include "domains/company/png_image.h"
#include "domains/company/signature_store.h"
#include "domains/company/tax_preview.h"
#include "domains/company/tax_settings.h"
#include "domains/session/accounts.h"

namespace ardoxa::company {
namespace {

constexpr const char* kDemoSiret = "84231576000012";

// Cairo may hand over the PNG in several pieces, so each one is added to the string passed as
// `closure`. Returning success tells it to go on.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A handwritten-looking signature, drawn as the pad draws: ink #1a1a1a,
// width 3, round ends and joins, on a transparent ground.
std::string drawn_signature_png() {
  // A new ARGB32 image surface starts fully transparent, so no background is painted.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 420, 150);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0x1a / 255.0, 0x1a / 255.0, 0x1a / 255.0);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A loop for the capital, then a run of waves, then an underline.
  cairo_move_to(cr, 40, 100);
  // Each curve starts where the last one ended: from (40, 100) to (95, 70), then on to (70, 90).
  cairo_curve_to(cr, 20, 40, 110, 10, 95, 70);
  cairo_curve_to(cr, 85, 110, 50, 120, 70, 90);
  for (int i = 0; i < 7; ++i) {
    // Each wave is 34 wide and ends at x + 34, which is the next one's x. The first ends at 134
    // and the seventh, with x = 304, at 338, inside the width of 420. The sine only varies the
    // height of the crests.
    const double x = 100 + i * 34;
    cairo_curve_to(cr, x + 8, 40 + 6 * std::sin(i), x + 20, 120, x + 34, 80);
  }
  // Stroking also clears the path, so the underline starts afresh.
  cairo_stroke(cr);
  cairo_move_to(cr, 60, 128);
  cairo_curve_to(cr, 160, 118, 280, 136, 380, 116);
  cairo_stroke(cr);
  cairo_destroy(cr);
  std::string png;
  // The surface has to live until the PNG is written, so it is released only afterwards.
  cairo_surface_write_to_png_stream(surface, append, &png);
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace

void seed_demo_profile(Connection& db, Services&, DemoCompany& demo) {
  const DirectoryAnswer found = directory_lookup(kDemoSiret);
  // A reference into `found`, which must stay in scope while the fields are read. The entry has to
  // hold each key below as a string.
  const nlohmann::json& listed = found.identity;
  CompanyIdentity identity{kDemoSiret,
                           listed["legalName"].get<std::string>(),
                           listed["addressLine1"].get<std::string>(),
                           std::nullopt,
                           listed["postalCode"].get<std::string>(),
                           listed["city"].get<std::string>(),
                           listed["legalFormCode"].get<std::string>(),
                           listed["nafCode"].get<std::string>(),
                           listed["nafNomenclature"].get<std::string>(),
                           "SIRENE"};
  save_identity(db, demo.organization_id, identity, demo.now);
  accounts::set_trade_pack(db, demo.organization_id, "CHANTIER");

  TaxAnswers answers;
  answers.territory = "FR_METRO";
  answers.charges_vat = "YES";
  // The first ten characters of the ISO time are the day, as YYYY-MM-DD.
  const TaxPreview preview = preview_taxes(answers, iso_utc(demo.now).substr(0, 10), false);
  // The answers are saved with the rates worked out from them, so the two agree.
  save_confirmed_taxes(db, demo.organization_id, answers, preview.rates, demo.now);

  save_accountant(db, demo.organization_id, true, demo.now);
  // Prices are in cents: 32000 stands for 320.00. The text is parsed when the seed runs, so a
  // syntax error would show only then, as an exception.
  save_memory(db, demo.organization_id, nlohmann::json::parse(R"({
      "offers": [
        {"label": "Pose de porte intérieure", "usualPriceCents": 32000},
        {"label": "Fabrication de placard sur mesure", "usualPriceCents": 185000},
        {"label": "Réglage et entretien de fenêtres", "usualPriceCents": 9000}],
      "workDays": ["MON", "TUE", "WED", "THU", "FRI"],
      "workHours": {"start": "08:00", "end": "17:30"},
      "clientAddress": "VOUS",
      "tone": "CHALEUREUX"})"),
              demo.now);
  // The table keeps the image as Base64 text and accepts only DRAWN or PHOTO as its source.
  save_signature(db, demo.organization_id, "DRAWN", encode_base64(drawn_signature_png()), demo.now);
}

}  // namespace ardoxa::company
