/*
 * Registers the routes that save the owner's signature, return it as a PNG, and draw the company
 * stamp. A signature must pass the source, length, Base64 and PNG checks, in that order, before it
 * is written. The stamp is drawn from the saved identity on each request.
 */
#include "domains/company/signature_routes.h"

#include "domains/company/identity_store.h"
#include "domains/company/png_image.h"
#include "domains/company/signature_store.h"
#include "domains/company/stamp.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

// The Base64 text and the JSON around it.
constexpr size_t kSignatureBodyLimit = company::kMaxSignatureBase64 + 4 * 1024;

}  // namespace

void add_signature_routes(Router& router, Services& services) {
  // This route sets its own body limit, 280000 + 4096 = 284096 bytes, so that the longest accepted
  // image fits with its JSON.
  router.add("PUT", "/company/signature", "saveSignature", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const std::string image = body.text("imagePngBase64");
               const std::string source = body.text("source");
               body.finish();
               if (source != "DRAWN" && source != "PHOTO") throw refused("SOURCE_INVALIDE");
               // The length is checked on the text, before decoding allocates memory: 280000
               // characters give at most 210000 bytes.
               if (image.empty() || image.size() > company::kMaxSignatureBase64)
                 throw refused("SIGNATURE_INVALIDE");
               const auto png = company::decode_base64(image);
               if (!png) throw refused("SIGNATURE_INVALIDE");
               if (!company::is_png(*png)) throw refused("PAS_UN_PNG");
               const Identity& owner = context.identity();
               services.database.write([&](Connection& db) {
                 // The Base64 text is stored, not the decoded bytes; signature_png decodes it
                 // again on reading.
                 company::save_signature(db, owner.organization_id, source, image, services.clock.now());
               });
               return Reply::no_content();
             },
             {.max_body = kSignatureBodyLimit});

  router.add("GET", "/company/signature", "signatureBlob", Access::Owner,
             [&services](RequestContext& context) {
               const Identity& owner = context.identity();
               const auto png = services.database.read(
                   [&](Connection& db) { return company::signature_png(db, owner.organization_id); });
               if (!png) throw not_found();
               return Reply::file(*png, "image/png");
             });

  router.add("GET", "/company/stamp", "stampBlob", Access::Owner, [&services](RequestContext& context) {
    const Identity& owner = context.identity();
    const auto identity = services.database.read(
        [&](Connection& db) { return company::find_identity(db, owner.organization_id); });
    // The stamp is made of identity fields, so without a saved identity there is nothing to draw.
    if (!identity) throw not_found();
    return Reply::file(company::stamp_png(*identity), "image/png");
  });
}

}  // namespace ardoxa
