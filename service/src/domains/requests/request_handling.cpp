/*
 * Moves a request through its statuses and turns it into a client and then a draft quote. Each
 * step checks the request in memory, changes it and saves it through touch(), so the caller's
 * object and its row stay in step. make_quote() needs a client and calls make_client() when there
 * is none, which in turn needs a contact confirmed by save_contact(). Both creation steps return
 * early when their id is already set, so repeating them creates nothing twice.
 */
#include "domains/requests/request_handling.h"

#include <vector>

#include "ardoxa/rules/validation/email_address.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "clock/iso_time.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/clients/client_store.h"
#include "domains/quotes/quote_draft.h"
#include "domains/requests/request_store.h"
#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa::requests {

namespace {

using nlohmann::json;

// The limits of a client record (clients/client_input.cpp).
constexpr size_t kClientPhone = 20;
constexpr size_t kClientAddressLine = 120;
constexpr size_t kClientCity = 80;

// Unwraps a checked value or throws a refusal with `code`, which lets read_contact() give each
// field its own error.
template <typename T>
T passed(const rules::Checked<T>& checked, const char* code) {
  if (!checked.ok()) throw refused(code);
  return checked.value();
}

// Every change to a request ends here, so the update time moves with each save.
void touch(Connection& db, Request& request, TimePoint now) {
  request.updated_at = iso_utc(now);
  save(db, request);
}

// Splits on line feeds, trims each line and drops the blank ones. The loop condition allows start
// == size, so text ending in a line feed takes one last pass on an empty piece, which is dropped.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line =
        trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!line.empty()) lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

bool is_postal_code(const std::string& text) {
  if (text.size() != 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "12 rue des Lilas\n69003 Lyon" (or "12 rue des Lilas, 69003 Lyon") into
// the client's lines, postal code and city; false when it does not split so.
bool split_address(const std::string& address, clients::ClientInput& input) {
  std::vector<std::string> lines = split_lines(address);
  if (lines.size() == 1) {
    // The last comma is the one that separates the city: "Bât. B, 12 rue des Lilas, 69003 Lyon"
    // gives "Bât. B, 12 rue des Lilas" and "69003 Lyon".
    const size_t comma = lines[0].rfind(',');
    if (comma == std::string::npos) return false;
    lines = {trim(lines[0].substr(0, comma)), trim(lines[0].substr(comma + 1))};
  }
  if (lines.size() < 2 || lines.size() > 3) return false;
  const std::string& last = lines.back();
  const size_t space = last.find(' ');
  if (space == std::string::npos || !is_postal_code(last.substr(0, space))) return false;
  const std::string city = trim(last.substr(space + 1));
  if (city.empty() || char_count(city) > kClientCity) return false;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (char_count(lines[i]) > kClientAddressLine) return false;
  }
  // `input` is written only once every check has passed, so a false result leaves it untouched.
  input.address_line1 = lines[0];
  if (lines.size() == 3) input.address_line2 = lines[1];
  input.postal_code = last.substr(0, space);
  input.city = city;
  return true;
}

}  // namespace

// Does nothing, without an error, when the request is past NOUVELLE, so it can be called at each
// viewing. ignore() and reopen() throw instead.
void open(Connection& db, Request& request, TimePoint now) {
  if (request.status != kNew) return;
  request.status = kToHandle;
  touch(db, request, now);
}

void ignore(Connection& db, Request& request, TimePoint now) {
  if (request.status == kHandled || request.status == kIgnored) throw conflict("ETAT_CHANGE");
  request.status = kIgnored;
  touch(db, request, now);
}

void reopen(Connection& db, Request& request, TimePoint now) {
  if (request.status != kIgnored) throw conflict("ETAT_CHANGE");
  request.status = kToHandle;
  touch(db, request, now);
}

Contact read_contact(JsonBody& body) {
  const std::string name = body.text("name");
  const auto email = body.optional_text("email");
  const auto phone = body.optional_text("phone");
  const auto address = body.optional_text("address");
  // The body is finished before any value is checked, so errors about the body's shape come ahead
  // of the per-field codes.
  body.finish();
  Contact contact;
  contact.name = passed(rules::CheckText(rules::TextField(1, 120), name), "NOM_INVALIDE");
  contact.email = passed(rules::CheckOptionalEmailAddress(email), "EMAIL_INVALIDE");
  contact.phone = passed(rules::CheckOptionalText(rules::OptionalText(30), phone), "TELEPHONE_INVALIDE");
  contact.address =
      passed(rules::CheckOptionalText(rules::OptionalText(300, true), address), "ADRESSE_INVALIDE");
  return contact;
}

void save_contact(Connection& db, Request& request, const Contact& contact, TimePoint now) {
  request.contact = contact;
  request.contact_confirmed = true;
  touch(db, request, now);
}

void make_client(Connection& db, Request& request, TimePoint now) {
  if (request.client_id) return;
  if (!request.contact_confirmed) throw conflict("COORDONNEES_A_CONFIRMER");
  const Contact& contact = request.contact;
  if (!contact.name || (!contact.email && !contact.phone)) throw conflict("COORDONNEES_INCOMPLETES");
  // The lookup by e-mail comes before the size and address checks, so a request from a known
  // client is linked even when its address would not split. The existing client record is not
  // changed by the new contact.
  if (contact.email) {
    if (const auto known = clients::find_by_email(db, request.organization_id, *contact.email)) {
      request.client_id = known->id;
      touch(db, request, now);
      return;
    }
  }
  clients::ClientInput input;
  input.name = *contact.name;
  input.email = contact.email;
  input.country = "FR";
  if (contact.phone) {
    if (char_count(*contact.phone) > kClientPhone) throw conflict("COORDONNEES_INCOMPLETES");
    input.phone = contact.phone;
  }
  if (contact.address && !split_address(*contact.address, input)) throw conflict("COORDONNEES_INCOMPLETES");
  request.client_id = clients::create(db, request.organization_id, input, now).id;
  touch(db, request, now);
}

std::string make_quote(Connection& db, Request& request, TimePoint now) {
  if (request.quote_id) return *request.quote_id;
  // The lines are not settled until the reading has ended, and a quote built now could miss some.
  if (request.reading_state == kToRead || request.reading_state == kReading) throw conflict("A_LIRE");
  if (!request.client_id) {
    if (!request.contact_confirmed) throw conflict("COORDONNEES_A_CONFIRMER");
    make_client(db, request, now);
  }
  quotes::QuoteInput input;
  input.client_id = request.client_id;
  input.site = request.contact.address;  // the site of the work, lines kept
  // A reading whose reason is VIDE is treated as having no lines, which ends in A_PRECISER below.
  const bool vague = request.detail && (*request.detail)["reason"] == "VIDE";
  if (request.detail && !vague) {
    for (const json& line : (*request.detail)["lines"]) {
      // Lines not matched to a catalogue item, or whose item is no longer found, are left out of
      // the draft. Label, unit, price and VAT come from the catalogue as it stands now; only the
      // quantity comes from the reading, in thousandths: 2500 is 2.5 units, and a missing quantity
      // counts as 1000, one unit.
      if (!line["itemId"].is_string()) continue;
      const auto item = catalogue::find_item(db, request.organization_id, line["itemId"].get<std::string>());
      if (!item) continue;
      input.lines.push_back(
          {.catalog_item_id = item->id,
           .label = item->fields.label,
           .unit = item->fields.unit,
           .qty_milli = line["qtyMilli"].is_number_integer() ? line["qtyMilli"].get<long long>() : 1000,
           .unit_price_cents = item->fields.unit_price_cents,
           .vat_category = item->fields.vat_category});
    }
  }
  if (input.lines.empty()) throw conflict("A_PRECISER");
  request.quote_id = quotes::create_draft(db, request.organization_id, std::move(input), now);
  // The status changes only after the draft exists, so a refusal above does not mark the request
  // as handled.
  request.status = kHandled;
  touch(db, request, now);
  return *request.quote_id;
}

}  // namespace ardoxa::requests
