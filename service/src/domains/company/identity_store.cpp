/*
 * Keeps one identity row per organisation: save_identity inserts or replaces it, and find_identity
 * reads it back. The two statements list the identity's columns in the same order as the members
 * of CompanyIdentity, so a new field has to be added in the struct, both column lists, the update
 * clause and the bindings.
 */
#include "domains/company/identity_store.h"

#include "clock/iso_time.h"

namespace ardoxa::company {

std::optional<CompanyIdentity> find_identity(Connection& db, const std::string& organization_id) {
  auto row = db.prepare(
      "SELECT siret, legal_name, address_line1, address_line2, postal_code, city, legal_form_code, naf_code,"
      " naf_nomenclature, source FROM company_identities WHERE organization_id = ?");
  row.bind(1, organization_id);
  // No row means that the organisation has not saved an identity, which is not an error.
  if (!row.step()) return std::nullopt;
  // Filled by position: column 0 is the siret and column 9 the source. Columns count from 0,
  // whereas the bound parameter above counts from 1.
  return CompanyIdentity{row.optional_text(0), row.text(1), row.text(2), row.optional_text(3),
                         row.text(4),          row.text(5), row.text(6), row.optional_text(7),
                         row.optional_text(8), row.text(9)};
}

void save_identity(Connection& db, const std::string& organization_id, const CompanyIdentity& identity,
                   TimePoint now) {
  // The conflict clause needs organization_id to be unique in the table. It overwrites every other
  // column, so an optional field left out of the new identity becomes null rather than keeping its
  // earlier value.
  db.prepare(
        "INSERT INTO company_identities (organization_id, siret, legal_name, address_line1, address_line2,"
        " postal_code, city, legal_form_code, naf_code, naf_nomenclature, source, updated_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (organization_id) DO UPDATE SET siret = excluded.siret, legal_name = "
        "excluded.legal_name,"
        " address_line1 = excluded.address_line1, address_line2 = excluded.address_line2,"
        " postal_code = excluded.postal_code, city = excluded.city, legal_form_code = "
        "excluded.legal_form_code,"
        " naf_code = excluded.naf_code, naf_nomenclature = excluded.naf_nomenclature, source = "
        "excluded.source,"
        " updated_at = excluded.updated_at")
      .bind_all(organization_id, identity.siret, identity.legal_name, identity.address_line1,
                identity.address_line2, identity.postal_code, identity.city, identity.legal_form_code,
                identity.naf_code, identity.naf_nomenclature, identity.source, iso_utc(now))
      .run();
}

}  // namespace ardoxa::company
