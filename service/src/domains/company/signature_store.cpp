/*
 * Keeps one signature per organization, with the image as Base64 text. The metadata and the image
 * have separate queries, so asking for the source and date does not fetch the image.
 */
#include "domains/company/signature_store.h"

#include "clock/iso_time.h"
#include "domains/company/png_image.h"

namespace ardoxa::company {

std::optional<SavedSignature> find_signature(Connection& db, const std::string& organization_id) {
  auto row = db.prepare("SELECT source, created_at FROM company_signatures WHERE organization_id = ?");
  row.bind(1, organization_id);
  if (!row.step()) return std::nullopt;
  return SavedSignature{row.text(0), row.text(1)};
}

std::optional<std::string> signature_png(Connection& db, const std::string& organization_id) {
  auto row = db.prepare("SELECT image_png_base64 FROM company_signatures WHERE organization_id = ?");
  row.bind(1, organization_id);
  if (!row.step()) return std::nullopt;
  // The result is also empty when the stored text does not decode, which a caller cannot tell from
  // a missing row.
  return decode_base64(row.text(0));
}

void save_signature(Connection& db, const std::string& organization_id, const std::string& source,
                    const std::string& image_png_base64, TimePoint now) {
  // Saving again replaces source, image and date together, so created_at is the time of the latest
  // save.
  db.prepare(
        "INSERT INTO company_signatures (organization_id, source, image_png_base64, created_at) VALUES (?, "
        "?, ?, ?)"
        " ON CONFLICT (organization_id) DO UPDATE SET source = excluded.source,"
        " image_png_base64 = excluded.image_png_base64, created_at = excluded.created_at")
      .bind_all(organization_id, source, image_png_base64, iso_utc(now))
      .run();
}

}  // namespace ardoxa::company
