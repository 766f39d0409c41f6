/*
 * Gives the demonstration company its quote settings, five drafts and six signed quotes. Two
 * literal tables describe the quotes; line_of turns their rows into quote lines, create_or_repeat
 * stores each as a draft, and the signed ones are then signed and led to their outcome. The client
 * keys must already be in demo.ids and the named catalogue items already stored, or the seeding
 * stops with an exception. Dates count back from demo.now, and the ids of three quotes are written
 * back to demo.ids.
 */
#include "domains/quotes/demo_quotes.h"

#include <chrono>
#include <stdexcept>

#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/quotes/quote_outcomes.h"
#include "domains/quotes/quote_settings.h"
#include "domains/quotes/quote_signing.h"
#include "domains/quotes/quote_store.h"
#include "domains/quotes/quote_sync.h"
#include "domains/quotes/quote_view.h"

namespace ardoxa::quotes {

namespace {

using std::chrono::hours;
using std::chrono::minutes;

// A line taken from the catalogue (by the item's name) or written freely.
struct DemoLine {
  // When set, it must equal the label of a catalogue item; the row's own unit, price and VAT
  // category are then ignored.
  const char* item;  // null: a free line
  // Required on a free line. On a catalogue line it replaces the item's label, and null keeps that
  // label.
  const char* label;
  const char* unit;
  // Thousandths of the unit: 24500 with "M2" is 24.5 m², and 1000 is one piece or one lump sum.
  long long qty_milli;
  // Read for free lines only, where 28000 is 280.00 euros and 0 is a real price of zero. The 0 of
  // a catalogue row is just a filler.
  long long unit_price_cents;
  const char* vat_category;
};

struct DemoDraft {
  const char* client;  // key in DemoCompany::ids, or null
  const char* site;
  const char* note;
  // Hundredths of a percent, so 3000 is 30 %; empty means the quote asks for no deposit.
  std::optional<long long> deposit_bp;
  std::vector<DemoLine> lines;
  // Age of a draft that stays a draft. Rows of demo_signed leave it at 0, since days_ago dates
  // them instead.
  int hours_ago;
};

// The rows include incomplete drafts as well: one has no client, and one has a client but neither
// site, note nor lines. A change in the number of rows must be carried into the text of
// demo.notes.
std::vector<DemoDraft> demo_drafts() {
  return {
      {"client.berard",
       "14 rue Sainte-Hélène, 69002 Lyon — appartement au 3e étage, séjour et couloir",
       "Travaux prévus sur quatre jours ouvrés. Meubles du séjour déplacés par vos soins avant notre "
       "arrivée.",
       3000,
       {{"Prise de mesures à domicile", nullptr, nullptr, 1000, 0, nullptr},
        {nullptr, "Dépose et évacuation de l'ancienne moquette", "FORFAIT", 1000, 28000, "INTERMEDIAIRE"},
        {nullptr, "Ragréage du sol avant pose", "M2", 24500, 1200, "INTERMEDIAIRE"},
        {"Parquet contrecollé chêne 14 mm", nullptr, nullptr, 24500, 0, nullptr},
        {"Journée de pose de parquet", nullptr, nullptr, 2000, 0, nullptr},
        {"Plinthe chêne 70 mm", nullptr, nullptr, 31200, 0, nullptr},
        {"Vernis vitrificateur satiné", nullptr, nullptr, 5000, 0, nullptr},
        {"Porte intérieure chêne 83 cm", nullptr, nullptr, 2000, 0, nullptr},
        {"Pose de porte intérieure", nullptr, nullptr, 2000, 0, nullptr},
        {"Poignée de porte laiton", nullptr, nullptr, 2000, 0, nullptr},
        {"Charnière inox 80 mm", nullptr, nullptr, 6000, 0, nullptr},
        {"Main-d'œuvre menuiserie", "Ajustage des portes et finitions", nullptr, 3500, 0, nullptr},
        {"Déplacement", nullptr, nullptr, 1000, 0, nullptr}},
       20},
      {"client.lefevre",
       "52 rue de Marseille, 69007 Lyon — boutique",
       "Intervention possible le lundi, jour de fermeture.",
       3000,
       {{nullptr, "Comptoir de vente en chêne massif, 2,40 m, sur mesure", "PIECE", 1000, 248000, "NORMAL"},
        {nullptr, "Étagères murales chêne huilé, 1,20 m", "PIECE", 4000, 16500, "NORMAL"},
        {nullptr, "Reprise de l'ancien comptoir", "FORFAIT", 1000, 0, "NORMAL"},
        {"Main-d'œuvre menuiserie", "Pose du comptoir et des étagères", nullptr, 7000, 0, nullptr},
        {"Déplacement", nullptr, nullptr, 1000, 0, nullptr}},
       52},
      {nullptr,
       "Maison à Caluire-et-Cuire",
       nullptr,
       3000,
       {{nullptr, "Escalier quart tournant en hêtre, 14 marches", "FORFAIT", 1000, 465000, "NORMAL"},
        {nullptr, "Rampe et main courante assorties", "METRE", 4800, 9500, "NORMAL"},
        {nullptr, "Pose de l'escalier", "JOUR", 2000, 42000, "INTERMEDIAIRE"}},
       75},
      {"client.fourviere",
       "Résidence Les Terrasses de Fourvière, bâtiment B",
       "Remplacement des deux portes de local technique au rez-de-chaussée.",
       std::nullopt,
       {{"Porte intérieure chêne 83 cm", "Porte de local technique, chêne 83 cm", nullptr, 2000, 0, nullptr},
        {"Pose de porte intérieure", nullptr, nullptr, 2000, 0, nullptr},
        {"Charnière inox 80 mm", nullptr, nullptr, 6000, 0, nullptr}},
       120},
      {"client.chabert", nullptr, nullptr, 3000, {}, 3},
  };
}

// What became of a signed quote of the demo.
enum class Outcome { kWaitingAndSent, kExpired, kAccepted, kRefused, kReplaced, kCancelled };

// Wraps a draft description with the moment of its signature and what follows it; the draft's
// hours_ago is not read here.
struct DemoSigned {
  DemoDraft draft;
  int days_ago;  // signed then, in this order: their numbers follow each other
  Outcome outcome;
};

// Rows run from the oldest signature to the newest (48, 26, 21, 16, 9, then 3 days ago). The
// seeding loop signs them in table order, so a new row must go where its days_ago keeps the
// sequence decreasing, or numbers and dates would no longer rise together.
std::vector<DemoSigned> demo_signed() {
  return {
      {{"client.dubois",
        "41 avenue de la République, 69160 Tassin-la-Demi-Lune — chambre d'amis",
        "Devis établi après la visite du 2 du mois.",
        std::nullopt,
        {{"Plinthe chêne 70 mm", nullptr, nullptr, 14500, 0, nullptr},
         {"Main-d'œuvre menuiserie", "Pose des plinthes", nullptr, 4000, 0, nullptr}},
        0},
       48,
       Outcome::kExpired},
      {{"client.nguyen",
        "112 avenue Jean-Jaurès — bureau",
        nullptr,
        3000,
        {{nullptr, "Bibliothèque murale sur mesure, chêne huilé", "FORFAIT", 1000, 312000, "NORMAL"},
         {"Déplacement", nullptr, nullptr, 1000, 0, nullptr}},
        0},
       26,
       Outcome::kRefused},
      {{"client.jardin",
        "8 chemin des Mouilles, 69130 Écully — serre",
        nullptr,
        std::nullopt,
        {{"Plinthe chêne 70 mm", "Plinthe chêne 70 mm, pourtour de la serre", nullptr, 24000, 0, nullptr},
         {"Main-d'œuvre menuiserie", nullptr, nullptr, 6000, 0, nullptr}},
        0},
       21,
       Outcome::kCancelled},
      {{"client.dubois",
        "41 avenue de la République, 69160 Tassin-la-Demi-Lune",
        "Teinte du vernis à choisir ensemble.",
        3000,
        {{"Parquet contrecollé chêne 14 mm", nullptr, nullptr, 18000, 0, nullptr},
         {"Journée de pose de parquet", nullptr, nullptr, 1000, 0, nullptr},
         {"Vernis vitrificateur satiné", nullptr, nullptr, 4000, 0, nullptr}},
        0},
       16,
       Outcome::kReplaced},
      {{"client.ainay",
        "18 rue Sala, 69002 Lyon — salle du fond",
        "Pose un lundi, jour de fermeture du restaurant.",
        3000,
        {{"Parquet contrecollé chêne 14 mm", "Parquet contrecollé chêne 14 mm, salle du fond", nullptr, 28000,
          0, nullptr},
         {"Journée de pose de parquet", nullptr, nullptr, 2000, 0, nullptr},
         {"Plinthe chêne 70 mm", nullptr, nullptr, 30000, 0, nullptr}},
        0},
       9,
       Outcome::kAccepted},
      {{"client.perrin",
        "6 rue Paul-Pic, 69500 Bron — entrée et dégagement",
        nullptr,
        3000,
        {{"Porte intérieure chêne 83 cm", nullptr, nullptr, 1000, 0, nullptr},
         {"Pose de porte intérieure", nullptr, nullptr, 1000, 0, nullptr},
         {"Déplacement", nullptr, nullptr, 1000, 0, nullptr}},
        0},
       3,
       Outcome::kWaitingAndSent},
  };
}

// Builds one quote line from a table row. A free line copies the row as it is. A catalogue line
// takes its unit, price and VAT category from the stored item and only its quantity, and possibly
// its label, from the row, so a changed catalogue price shows up in the seeded quotes.
QuoteLine line_of(Connection& db, const DemoCompany& demo, const DemoLine& demo_line) {
  QuoteLine line;
  if (!demo_line.item) {
    line.label = demo_line.label;
    line.unit = demo_line.unit;
    line.qty_milli = demo_line.qty_milli;
    line.unit_price_cents = demo_line.unit_price_cents;
    line.vat_category = demo_line.vat_category;
    return line;
  }
  // The catalogue is listed again for each such line, and the first item with the right label
  // wins.
  for (const catalogue::Item& item : catalogue::list_items(db, demo.organization_id, false)) {
    if (item.fields.label != demo_line.item) continue;
    line.catalog_item_id = item.id;
    line.label = demo_line.label ? demo_line.label : item.fields.label;
    line.unit = item.fields.unit;
    line.qty_milli = demo_line.qty_milli;
    line.unit_price_cents = item.fields.unit_price_cents;
    line.vat_category = item.fields.vat_category;
    return line;
  }
  // A name that matches no item stops the seeding rather than dropping the line, so renaming a
  // demo catalogue item means renaming it in these tables too.
  throw std::logic_error(std::string("article de démonstration absent : ") + demo_line.item);
}

}  // namespace

void seed_demo_quotes(Connection& db, Services&, DemoCompany& demo) {
  QuoteSettings settings;
  settings.deposit_bp = 3000;
  settings.free_quote = true;
  settings.insurer_name = "Mutuelle des Artisans du Rhône";
  settings.insurance_policy = "RCD-2026-048213";
  settings.insurance_area = "France métropolitaine";
  // Dated 60 days back, ahead of the oldest quote below, which is signed 48 days back.
  save_quote_settings(db, demo.organization_id, settings, demo.now - hours(24 * 60));

  for (const DemoDraft& draft : demo_drafts()) {
    DraftSync sync;
    // at() throws when the key is absent, so a mistyped client key is noticed instead of giving a
    // quote without a client.
    if (draft.client) sync.input.client_id = demo.ids.at(draft.client);
    if (draft.site) sync.input.site = draft.site;
    if (draft.note) sync.input.note = draft.note;
    // validity_days was not set above, so this is the default carried by QuoteSettings.
    sync.input.validity_days = settings.validity_days;
    sync.input.deposit_bp = draft.deposit_bp;
    for (const DemoLine& line : draft.lines) sync.input.lines.push_back(line_of(db, demo, line));
    sync.local_draft_id = new_uuid();
    // With hours_ago at 20, the draft is dated 20 hours and 7 minutes before demo.now.
    const TimePoint at = demo.now - hours(draft.hours_ago) - minutes(7);
    sync.edited_at = iso_utc(at);
    const std::string id = create_or_repeat(db, demo.organization_id, sync, at);
    // Converted to std::string because == on two const char* would compare addresses, not text.
    if (draft.client && std::string(draft.client) == "client.berard") demo.ids["quote.berard"] = id;
  }

  // Signed quotes, one in each state, signed in order so that their numbers follow each other.
  for (const DemoSigned& demo_signed_quote : demo_signed()) {
    const DemoDraft& draft = demo_signed_quote.draft;
    const TimePoint signed_at = demo.now - hours(24 * demo_signed_quote.days_ago) - minutes(40);
    DraftSync sync;
    // Unlike the drafts above, a signed row must name a client: the key is used without a null
    // test.
    sync.input.client_id = demo.ids.at(draft.client);
    if (draft.site) sync.input.site = draft.site;
    if (draft.note) sync.input.note = draft.note;
    sync.input.validity_days = settings.validity_days;
    sync.input.deposit_bp = draft.deposit_bp;
    for (const DemoLine& line : draft.lines) sync.input.lines.push_back(line_of(db, demo, line));
    sync.local_draft_id = new_uuid();
    // Written two hours before the signature, so that the edit precedes the signing.
    const TimePoint written = signed_at - hours(2);
    sync.edited_at = iso_utc(written);
    const std::string id = create_or_repeat(db, demo.organization_id, sync, written);
    // Signing is given the stored updated_at and the total including VAT, so the quote is read
    // back once it has been created.
    const auto quote = find_quote(db, demo.organization_id, id);
    // The figures are worked out with the reading taken at signed_at, the same moment that is
    // passed to sign_quote.
    const QuoteFigures figures = stored_figures(*quote, quote_reading(db, demo.organization_id, signed_at));
    sign_quote(db, demo.organization_id, id, {quote->updated_at, figures.total_ttc_cents}, signed_at);
    // An answer comes 26 hours after the signature. A row's days_ago must leave room for this, or
    // the answer would be dated after demo.now.
    const TimePoint answered = signed_at + hours(26);
    switch (demo_signed_quote.outcome) {
      case Outcome::kWaitingAndSent:
        // Records an e-mail twelve minutes after the signature; no sending action is prepared for
        // it.
        set_last_email(db, id, {"zoe.perrin@exemple.fr", iso_utc(signed_at + minutes(12))});
        demo.ids["quote.signed"] = id;
        break;
      case Outcome::kExpired:
        // Nothing more is stored: the outcome rests on the quote's 48 days exceeding its validity.
        break;
      case Outcome::kAccepted:
        accept_quote(db, demo.organization_id, id, answered);
        demo.ids["quote.accepted"] = id;
        break;
      case Outcome::kRefused:
        refuse_quote(db, demo.organization_id, id, answered);
        break;
      case Outcome::kReplaced:
        correct_quote(db, demo.organization_id, id, answered);
        break;
      case Outcome::kCancelled:
        // Accepted first, then cancelled 50 hours later, that is 76 hours after the signature.
        // Such a row needs a days_ago of at least 4 to stay in the past, since 3 days and 40
        // minutes is under 73 hours.
        accept_quote(db, demo.organization_id, id, answered);
        cancel_quote(db, demo.organization_id, id, answered + hours(50));
        break;
    }
  }
  // These counts are written by hand and must follow the two tables.
  demo.notes.push_back(
      "Devis : 5 brouillons, et 6 devis signés (en attente et envoyé, expiré, accepté, refusé, remplacé par "
      "sa "
      "correction, annulé).");
}

}  // namespace ardoxa::quotes
