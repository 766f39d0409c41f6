/*
 * Fills the demo company with invoices and quotes by running the module's own create, issue, sign
 * and accept functions at chosen moments before `demo.now`. The clients, the catalogue and the
 * quote `quote.accepted` must already be seeded, because they are looked up by key or label and a
 * missing one throws. Small tables of demo lines become invoice lines, then an invoice input or a
 * quote, then stored records. The id of each invoice and quote made here goes back into `demo.ids`
 * under a readable key, which later seeding steps can look up.
 */
#include "domains/invoices/demo_invoices.h"

#include <chrono>
#include <stdexcept>

#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/invoices/invoice_drafts.h"
#include "domains/invoices/invoice_from_quote.h"
#include "domains/invoices/invoice_issue.h"
#include "domains/invoices/invoice_numbering.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_settings.h"
#include "domains/invoices/invoice_store.h"
#include "domains/quotes/quote_outcomes.h"
#include "domains/quotes/quote_signing.h"
#include "domains/quotes/quote_store.h"
#include "domains/quotes/quote_sync.h"
#include "domains/quotes/quote_view.h"

namespace ardoxa::invoices {

namespace {

using std::chrono::hours;

// A line taken from the catalogue (by the item's name) or written freely.
struct DemoLine {
  const char* item;  // null: a free line
  const char* label;
  const char* unit;
  // In thousandths of the unit: 3000 is three pieces.
  long long qty_milli;
  // Read for a free line only. Catalogue lines in this file put 0 here and take the item's price.
  long long unit_price_cents;
  const char* vat_category;
  const char* nature;
};

// Builds one line with a fresh id. A free line copies everything from the table and has no
// catalogue id. A catalogue line takes its unit, price, VAT category and nature from the item, and
// the table gives only the quantity and, if wanted, another label.
InvoiceLine line_of(Connection& db, const DemoCompany& demo, const DemoLine& demo_line) {
  InvoiceLine line;
  line.id = new_uuid();
  line.qty_milli = demo_line.qty_milli;
  if (!demo_line.item) {
    line.label = demo_line.label;
    line.unit = demo_line.unit;
    line.unit_price_cents = demo_line.unit_price_cents;
    line.vat_category = demo_line.vat_category;
    line.nature = demo_line.nature;
    return line;
  }
  for (const catalogue::Item& item : catalogue::list_items(db, demo.organization_id, false)) {
    // The match is on the exact label, accents included, so renaming a catalogue item in its own
    // seed means renaming it in the tables below.
    if (item.fields.label != demo_line.item) continue;
    line.catalog_item_id = item.id;
    line.label = demo_line.label ? demo_line.label : item.fields.label;
    line.unit = item.fields.unit;
    line.unit_price_cents = item.fields.unit_price_cents;
    line.vat_category = item.fields.vat_category;
    line.nature = item.fields.kind == "ARTICLE" ? kGoods : kService;
    return line;
  }
  // Stopping the seed here keeps a mistyped name from becoming a line without price or VAT
  // category.
  throw std::logic_error(std::string("article de démonstration absent : ") + demo_line.item);
}

// `client` is a key of `demo.ids`, and at() throws when it is absent. A null `site` leaves the
// input's site unset.
InvoiceInput input_of(Connection& db, const DemoCompany& demo, const char* client, const char* site,
                      const std::string& operation_date, const std::vector<DemoLine>& lines) {
  InvoiceInput input;
  input.client_id = demo.ids.at(client);
  if (site) input.site = site;
  input.operation_date = operation_date;
  input.payment_days = 30;
  for (const DemoLine& line : lines) input.lines.push_back(line_of(db, demo, line));
  return input;
}

// Issuing wants the version and the total that were previewed, so this reads the draft back and
// works out its figures at the same instant `at` before asking. `id` must be a draft already
// stored for this organisation.
void issue(Connection& db, const DemoCompany& demo, const std::string& id, TimePoint at) {
  const auto draft = find_invoice(db, demo.organization_id, id);
  InvoiceReading reading(db, demo.organization_id, at);
  const InvoiceFigures figures = figures_of(db, reading, *draft);
  issue_invoice(db, demo.organization_id, id, {draft->updated_at, figures.totals.total_ttc_cents}, at);
}

// A quote of these catalogue items, signed and accepted by its client as the
// quotes module does it, for the demo's invoices to start from.
std::string accepted_quote(Connection& db, const DemoCompany& demo, const char* client, const char* site,
                           std::optional<long long> deposit_bp, const std::vector<DemoLine>& lines,
                           TimePoint at) {
  quotes::DraftSync sync;
  sync.input.client_id = demo.ids.at(client);
  sync.input.site = site;
  sync.input.validity_days = 30;
  sync.input.deposit_bp = deposit_bp;
  for (const DemoLine& demo_line : lines) {
    // The same lookup as for invoices. The quote line keeps neither the new line id nor the
    // nature.
    const InvoiceLine line = line_of(db, demo, demo_line);
    sync.input.lines.push_back({line.catalog_item_id, line.label, line.unit, line.qty_milli,
                                line.unit_price_cents, line.vat_category});
  }
  sync.local_draft_id = new_uuid();
  sync.edited_at = iso_utc(at - hours(2));
  // The quote is written two hours before `at`, signed at `at` and accepted twenty hours later, so
  // `at` has to lie at least twenty hours before the demo's present. For the staircase, signed 72
  // hours back, that gives creation at 74 hours, acceptance at 52 hours and the deposit draft at 4
  // hours.
  const std::string id = quotes::create_or_repeat(db, demo.organization_id, sync, at - hours(2));
  const auto quote = quotes::find_quote(db, demo.organization_id, id);
  const quotes::QuoteFigures figures =
      quotes::stored_figures(*quote, quotes::quote_reading(db, demo.organization_id, at));
  // Signing takes the stored version stamp and total, hence the quote is read again after its
  // creation.
  quotes::sign_quote(db, demo.organization_id, id, {quote->updated_at, figures.total_ttc_cents}, at);
  quotes::accept_quote(db, demo.organization_id, id, at + hours(20));
  return id;
}

}  // namespace

// The order matters: settings come first because the invoices below are issued under them, and
// each quote is accepted before anything is drawn from it.
void seed_demo_invoices(Connection& db, Services&, DemoCompany& demo) {
  InvoiceSettings settings;
  settings.payment_days = 30;
  settings.vat_number = vat_number_of_siren("842315760");
  settings.vat_number_confirmed = true;
  settings.share_capital_cents = 800000;
  settings.registration = "RCS Lyon 842 315 760";
  // Saved as of sixty days ago, earlier than the oldest invoice issued here, which is six days
  // old.
  save_invoice_settings(db, demo.organization_id, settings, demo.now - hours(24 * 60));

  // The date in the organisation's own calendar, used as the operation date of the two invoices
  // made from scratch.
  const std::string today = organization_today(db, demo.organization_id, demo.now);

  // Already issued: the restaurant's bar shelves, invoiced this morning.
  const std::string issued = create_invoice(
      db, demo.organization_id,
      input_of(
          db, demo, "client.ainay", "18 rue Sala, 69002 Lyon — salle du rez-de-chaussée", today,
          {{nullptr, "Étagères de bar en chêne massif, 1,80 m", "PIECE", 3000, 32000, "NORMAL", kGoods},
           {"Main-d'œuvre menuiserie", "Pose et fixation des étagères", nullptr, 4000, 0, nullptr, nullptr},
           {"Déplacement", nullptr, nullptr, 1000, 0, nullptr, nullptr}}),
      demo.now - hours(3));
  // Created three hours ago and issued two hours ago, so the stamps follow the order of a real
  // invoice. The free line alone comes to 3 × 320,00 = 960,00 before VAT.
  issue(db, demo, issued, demo.now - hours(2));
  demo.ids["invoice.ainay"] = issued;

  // A draft from scratch: a door and its fitting, plus a free line.
  const std::string draft = create_invoice(
      db, demo.organization_id,
      input_of(db, demo, "client.garnier", "3 rue Francis-de-Pressensé, 69100 Villeurbanne", today,
               {{"Porte intérieure chêne 83 cm", nullptr, nullptr, 1000, 0, nullptr, nullptr},
                {"Pose de porte intérieure", nullptr, nullptr, 1000, 0, nullptr, nullptr},
                {nullptr, "Rabotage d'une porte de placard", "FORFAIT", 1000, 6500, "NORMAL", kService}}),
      demo.now - hours(1));
  demo.ids["invoice.garnier"] = draft;

  // The cellar doors accepted with a 30 % deposit: the deposit is issued, the balance drafted.
  const std::string cellar = demo.ids.at("quote.accepted");
  // The deposit is created and issued at one instant, six days back, before the second invoice is
  // drawn from the same quote.
  const std::string deposit = deposit_from_quote(db, demo.organization_id, cellar, demo.now - hours(24 * 6));
  issue(db, demo, deposit, demo.now - hours(24 * 6));
  demo.ids["invoice.cellar.deposit"] = deposit;
  demo.ids["invoice.cellar.balance"] =
      invoice_from_quote(db, demo.organization_id, cellar, demo.now - hours(5));

  // A staircase: its deposit asked, still a draft.
  const std::string stairs =
      accepted_quote(db, demo, "client.ainay", "18 rue Sala, 69002 Lyon — escalier de service", 4000,
                     {{"Main-d'œuvre menuiserie", "Rénovation de l'escalier de service", nullptr, 16000, 0,
                       nullptr, nullptr},
                      {"Déplacement", nullptr, nullptr, 2000, 0, nullptr, nullptr}},
                     demo.now - hours(24 * 3));
  // Its deposit rate of 4000 is in basis points, that is 40 %. The wardrobe below passes no rate
  // at all.
  demo.ids["quote.stairs"] = stairs;
  demo.ids["invoice.stairs.deposit"] =
      deposit_from_quote(db, demo.organization_id, stairs, demo.now - hours(4));

  // A wardrobe accepted yesterday, not invoiced yet.
  demo.ids["quote.wardrobe"] = accepted_quote(
      db, demo, "client.garnier", "3 rue Francis-de-Pressensé, 69100 Villeurbanne — chambre", std::nullopt,
      {{"Main-d'œuvre menuiserie", "Placard sur mesure, portes coulissantes", nullptr, 9000, 0, nullptr,
        nullptr}},
      demo.now - hours(24));
}

}  // namespace ardoxa::invoices
