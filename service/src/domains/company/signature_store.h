// The owner's signature: its source, when it was saved, and the PNG.
#pragma once

#include <optional>
#include <string>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::company {

struct SavedSignature {
  std::string source;  // DRAWN or PHOTO
  std::string created_at;
};

std::optional<SavedSignature> find_signature(Connection& db, const std::string& organization_id);
// The PNG bytes, if a signature is saved.
std::optional<std::string> signature_png(Connection& db, const std::string& organization_id);
void save_signature(Connection& db, const std::string& organization_id, const std::string& source,
                    const std::string& image_png_base64, TimePoint now);

}  // namespace ardoxa::company
