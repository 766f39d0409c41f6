// The catalogue: items and their checks, unique names, frozen kind and unit,
// the 500-item ceiling, stock entries and their history, and the wall
// between organisations.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "clock/iso_time.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/catalogue/label_key.h"
#include "domains/catalogue/stock_state.h"
#include "domains/company/tax_settings.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// A valid article with every key present, so that a test can change one and know the rest is
// accepted. Prices are whole cents: 28900 is 289 €.
json article(const std::string& label = "Porte chêne", const std::string& unit = "PIECE") {
  return {{"kind", "ARTICLE"},       {"label", label},
          {"reference", "POR-01"},   {"unit", unit},
          {"unitPriceCents", 28900}, {"purchasePriceCents", 17500},
          {"vatCategory", "NORMAL"}, {"onRequestLink", false},
          {"restockDays", 10},       {"durationMinutes", nullptr}};
}

// A valid service. The delay is null because a delay is refused on a service, and the length is
// null because the default unit, HEURE, refuses one. The onRequestLink key is left out on purpose,
// which exercises its default.
json service_item(const std::string& label, const std::string& unit = "HEURE") {
  return {{"kind", "PRESTATION"},      {"label", label},
          {"reference", nullptr},      {"unit", unit},
          {"unitPriceCents", 5500},    {"purchasePriceCents", nullptr},
          {"vatCategory", "NORMAL"},   {"restockDays", nullptr},
          {"durationMinutes", nullptr}};
}

class Catalogue : public ::testing::Test {
protected:
  void SetUp() override { owner_ = service_.new_owner("owner@menuiserie.fr", "Menuiserie Test"); }

  // Returns the answer unchecked, since many tests expect a refusal. Use created below when the
  // item is merely a starting point.
  Answer create(const json& item, const std::string& token = "") const {
    return service_.call("POST", "/catalog", item, token.empty() ? owner_ : token);
  }
  std::string created(const json& item) const {
    const Answer answer = create(item);
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions work only in functions that
    // return void. After a failure the test goes on with whatever id was found, possibly an empty
    // one.
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data().value("id", "");
  }
  // The two lists do not overlap: the default one holds current items and archived=1 holds the
  // withdrawn ones alone.
  json list(bool archived = false, const std::string& token = "") const {
    return service_
        .call("GET", archived ? "/catalog?archived=1" : "/catalog", std::nullopt,
              token.empty() ? owner_ : token)
        .data()["items"];
  }
  Answer post(const std::string& path, const json& body, const std::string& token = "") const {
    return service_.call("POST", path, body, token.empty() ? owner_ : token);
  }
  // Adds to the stock. The quantity is text, with a decimal comma allowed, because the service
  // does the reading itself.
  Answer receive(const std::string& id, const std::string& quantity) const {
    return post("/catalog/" + id + "/reception", json{{"quantity", quantity}});
  }
  // Replaces the stock instead of adding to it; the movement recorded is the difference. Counting
  // 7 where 10 were held gives -3000.
  Answer recount(const std::string& id, const std::string& counted) const {
    return post("/catalog/" + id + "/recount", json{{"counted", counted}});
  }
  // Amounts are in thousandths of the unit, which keeps decimals in whole numbers: 12,5 is 12500.
  long long physical(const Answer& answer) const { return answer.data()["stock"]["physicalMilli"]; }
  // Moves the service's own clock, so tests can space entries in time without sleeping.
  void advance(int seconds) const { service_.call("POST", "/dev/clock", json{{"advanceSeconds", seconds}}); }

  TestService service_;
  std::string owner_;
};

TEST_F(Catalogue, ANewArticleHasAnEmptyStockAndAServiceNone) {
  const Answer answer = create(article());
  ASSERT_EQ(answer.status, 200);
  const json item = answer.data();
  EXPECT_EQ(item["label"], "Porte chêne");
  EXPECT_EQ(item["reference"], "POR-01");
  EXPECT_EQ(item["unitPriceCents"], 28900);
  EXPECT_EQ(item["purchasePriceCents"], 17500);
  EXPECT_EQ(item["restockDays"], 10);
  EXPECT_EQ(item["archived"], false);
  EXPECT_EQ(item["hasMovements"], false);
  // Compared as a whole object, so a key added to or dropped from the stock fails here too. With
  // nothing held and nothing reserved, 0 can be sold, which is EPUISE and not a shortage, hence
  // the null for what is missing.
  EXPECT_EQ(item["stock"], (json{{"physicalMilli", 0},
                                 {"reservedMilli", 0},
                                 {"sellableMilli", 0},
                                 {"state", "EPUISE"},
                                 {"missingMilli", nullptr}}));

  json minimal = service_item("Pose de parquet");
  // Together with onRequestLink, which service_item already omits, three optional keys are now
  // absent.
  minimal.erase("restockDays");
  minimal.erase("durationMinutes");
  const json service = create(minimal).data();
  EXPECT_TRUE(service["stock"].is_null());
  EXPECT_EQ(service["onRequestLink"], false) << "optional keys default to false and null";
  EXPECT_TRUE(service["durationMinutes"].is_null());
  EXPECT_EQ(list().size(), 2u);
}

// Each case is sent as a creation and as an update of an existing item, so a check made on one
// path and forgotten on the other is caught.
TEST_F(Catalogue, BadItemsAreRefusedAndNothingIsStored) {
  struct Case {
    std::string what;
    json change;  // merged into a valid article
    std::string code;
  };
  // The numbers sit one step outside what the next test accepts: 121 characters against 120,
  // 100000001 cents against 100000000, 14 and 1441 minutes against 15 and 1440. The lengths on
  // HEURE and JOUR use 60, which is within range, so the unit is the reason for those refusals.
  const std::vector<Case> cases = {
      {"unknown kind", {{"kind", "OUTIL"}}, "TYPE_INCONNU"},
      {"empty label", {{"label", "   "}}, "NOM_INVALIDE"},
      {"label of 121 characters", {{"label", std::string(121, 'a')}}, "NOM_INVALIDE"},
      {"label with a control character", {{"label", "Porte\x01 chêne"}}, "NOM_INVALIDE"},
      {"label with a line feed", {{"label", "Porte\nchêne"}}, "NOM_INVALIDE"},
      {"label with DEL", {{"label", "Porte\x7f"}}, "NOM_INVALIDE"},
      {"reference of 41 characters", {{"reference", std::string(41, 'R')}}, "REFERENCE_INVALIDE"},
      {"reference with a tab", {{"reference", "A\tB"}}, "REFERENCE_INVALIDE"},
      {"unknown unit", {{"unit", "TONNE"}}, "UNITE_INCONNUE"},
      {"negative price", {{"unitPriceCents", -1}}, "PRIX_INVALIDE"},
      {"price above 1 000 000 €", {{"unitPriceCents", 100000001}}, "PRIX_INVALIDE"},
      {"purchase price above the bound", {{"purchasePriceCents", 100000001}}, "PRIX_INVALIDE"},
      {"unknown VAT category", {{"vatCategory", "SUPER_REDUIT"}}, "CATEGORIE_TVA_INCONNUE"},
      {"delay of 121 days", {{"restockDays", 121}}, "DELAI_INVALIDE"},
      {"negative delay", {{"restockDays", -1}}, "DELAI_INVALIDE"},
      {"delay on a service", {{"kind", "PRESTATION"}, {"restockDays", 3}}, "DELAI_INVALIDE"},
      {"length of 14 minutes", {{"durationMinutes", 14}}, "DUREE_INVALIDE"},
      {"length of 1441 minutes", {{"durationMinutes", 1441}}, "DUREE_INVALIDE"},
      {"length on hours", {{"unit", "HEURE"}, {"durationMinutes", 60}}, "DUREE_INVALIDE"},
      {"length on days", {{"unit", "JOUR"}, {"durationMinutes", 60}}, "DUREE_INVALIDE"},
      {"unknown key", {{"color", "brun"}}, "CHAMP_INCONNU"},
      {"label missing", {{"label", nullptr}}, "CHAMP_MANQUANT"},
      {"price as text", {{"unitPriceCents", "289"}}, "TYPE_INVALIDE"},
      {"price with decimals", {{"unitPriceCents", 289.5}}, "TYPE_INVALIDE"},
      {"request link as text", {{"onRequestLink", "oui"}}, "TYPE_INVALIDE"},
  };
  // Its name and unit differ from those of article(), so an update that slipped through would be
  // visible in the final check.
  const std::string existing = created(article("Plinthe", "METRE"));
  for (const Case& c : cases) {
    json item = article();
    // In a merge patch a null removes the key, so the case of the missing label sends no label at
    // all and expects CHAMP_MANQUANT.
    item.merge_patch(c.change);
    if (c.change.contains("label") && c.change["label"].is_null()) item.erase("label");
    const Answer on_create = create(item);
    EXPECT_EQ(on_create.status, 400) << c.what;
    EXPECT_EQ(on_create.error(), c.code) << c.what;
    const Answer on_update = service_.call("PUT", "/catalog/" + existing, item, owner_);
    EXPECT_EQ(on_update.status, 400) << c.what;
    EXPECT_EQ(on_update.error(), c.code) << c.what;
  }
  const json items = list();
  // A creation let through by mistake would make a second item. The size is asserted first because
  // the lines below read the first element.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]["label"], "Plinthe") << "nothing created, nothing changed";
  EXPECT_EQ(items[0]["unit"], "METRE");
}

TEST_F(Catalogue, TheBoundsThemselvesAreAccepted) {
  // The first item takes the upper bounds, with a free purchase price; the second takes the lower
  // ones, a delay of 0 and 15 minutes. Both are counted in pieces, a unit that allows a length.
  json item = article(std::string(120, 'a'));
  item["reference"] = std::string(40, 'R');
  item["unitPriceCents"] = 100000000;
  item["purchasePriceCents"] = 0;
  item["restockDays"] = 120;
  item["durationMinutes"] = 1440;
  const Answer answer = create(item);
  ASSERT_EQ(answer.status, 200) << answer.body;
  item = article("  Vernis  ");
  item["reference"] = "   ";
  item["restockDays"] = 0;
  item["durationMinutes"] = 15;
  const json kept = create(item).data();
  EXPECT_EQ(kept["label"], "Vernis") << "trimmed";
  EXPECT_TRUE(kept["reference"].is_null()) << "an empty reference is none";
}

TEST_F(Catalogue, ANameIsUsedOnceWhateverItsCaseAndEvenWithdrawn) {
  const std::string door = created(article("Porte intérieure chêne"));
  // The service compares a trimmed, lower-case form of the name, accented capitals included, so
  // these three spellings are one name.
  for (const char* same : {"Porte intérieure chêne", "  PORTE INTÉRIEURE CHÊNE ", "porte intérieure chêne"}) {
    const Answer again = create(article(same));
    EXPECT_EQ(again.status, 409) << same;
    EXPECT_EQ(again.error(), "NOM_EN_DOUBLE") << same;
  }
  const std::string hinge = created(article("Charnière"));
  // Renaming meets the same rule as creating, but the item being renamed must be left out of the
  // comparison; otherwise the door below could not change its own capitals.
  const Answer renamed = service_.call("PUT", "/catalog/" + hinge, article("PORTE intérieure Chêne"), owner_);
  EXPECT_EQ(renamed.status, 409);
  EXPECT_EQ(renamed.error(), "NOM_EN_DOUBLE");
  EXPECT_EQ(service_.call("PUT", "/catalog/" + door, article("Porte Intérieure Chêne"), owner_).status, 200)
      << "an item may change the case of its own name";

  ASSERT_EQ(post("/catalog/" + door + "/archive", json::object()).status, 200);
  const Answer namesake = create(article("porte intérieure chêne"));
  EXPECT_EQ(namesake.status, 409) << "the withdrawn item is put back instead";
  EXPECT_EQ(namesake.error(), "NOM_EN_DOUBLE");
  // The hinge remains current and the door is withdrawn; none of the refused requests added
  // anything.
  EXPECT_EQ(list().size(), 1u);
  EXPECT_EQ(list(true).size(), 1u);
}

// Looking for the name and inserting the item have to be one indivisible step. If they were
// separate, two threads could both find the name free and both insert it.
TEST_F(Catalogue, TwoCreationsOfOneNameAtOnceGiveOneItem) {
  constexpr int kThreads = 8;
  // The third counter catches any other outcome, such as a busy database reported as an error,
  // which would otherwise look like a mere shortfall in the first two.
  std::atomic<int> created_count{0}, duplicates{0}, other{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // The index is captured by value because the loop goes on changing it while the thread runs.
    // Odd and even threads use different capitals, so the race is on the compared form and not on
    // identical text.
    threads.emplace_back([&, i] {
      const Answer answer = create(article(i % 2 ? "Lambris pin" : "LAMBRIS PIN"));
      if (answer.status == 200) {
        ++created_count;
      } else if (answer.status == 409 && answer.error() == "NOM_EN_DOUBLE") {
        ++duplicates;
      } else {
        ++other;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(created_count.load(), 1);
  EXPECT_EQ(duplicates.load(), kThreads - 1);
  EXPECT_EQ(other.load(), 0);
  EXPECT_EQ(list().size(), 1u);
}

TEST_F(Catalogue, KindAndUnitFreezeOnceStockIsRecorded) {
  const std::string id = created(article("Plinthe", "METRE"));
  // Without history both change freely, back and forth.
  json changed = service_item("Plinthe", "FORFAIT");
  // Going to a service and back must also give the article its stock again, empty, as the state
  // checked below shows.
  ASSERT_EQ(service_.call("PUT", "/catalog/" + id, changed, owner_).status, 200);
  const Answer back = service_.call("PUT", "/catalog/" + id, article("Plinthe", "METRE"), owner_);
  ASSERT_EQ(back.status, 200);
  EXPECT_EQ(back.data()["stock"]["state"], "EPUISE");

  // From this entry on, the quantities in the history are in metres; a change of unit would alter
  // what they mean.
  ASSERT_EQ(receive(id, "12,5").status, 200);
  // The first body keeps the kind and changes the unit, the second keeps the unit and changes the
  // kind, so each is shown to be frozen by itself.
  for (const json& frozen : {article("Plinthe", "M2"), service_item("Plinthe", "METRE")}) {
    const Answer refused = service_.call("PUT", "/catalog/" + id, frozen, owner_);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.error(), "TYPE_FIGE");
  }
  // Name, price and reference are not frozen. The 12,5 metres received earlier must come through
  // this update as 12500.
  json prices = article("Plinthe chêne 70 mm", "METRE");
  prices["unitPriceCents"] = 990;
  prices["reference"] = nullptr;
  const Answer saved = service_.call("PUT", "/catalog/" + id, prices, owner_);
  ASSERT_EQ(saved.status, 200);
  EXPECT_EQ(saved.data()["label"], "Plinthe chêne 70 mm");
  EXPECT_EQ(saved.data()["unitPriceCents"], 990);
  EXPECT_TRUE(saved.data()["reference"].is_null());
  EXPECT_EQ(saved.data()["stock"]["physicalMilli"], 12500) << "the stock is kept";
}

TEST_F(Catalogue, AtMost500CurrentItems) {
  {
    // The items are written directly through the store, and the inner block lets go of the
    // connection before the next requests need to write.
    auto db = service_.app().database().connection();
    const std::string organization =
        service_.call("GET", "/me", std::nullopt, owner_).data()["organization"]["id"];
    // One transaction around the whole loop: without it every insertion would commit by itself,
    // which is much slower.
    db->prepare("BEGIN").run();
    catalogue::ItemFields fields;
    fields.kind = "PRESTATION";
    fields.unit = "FORFAIT";
    fields.vat_category = "NORMAL";
    // 499 here and one more through the route make 500, so the ceiling itself is accepted and the
    // 501st creation is the first to be refused.
    for (int i = 0; i < 499; ++i) {
      fields.label = "Prestation " + std::to_string(i);
      catalogue::insert_item(*db, organization, fields, std::chrono::system_clock::now());
    }
    db->prepare("COMMIT").run();
  }
  const std::string last = created(article("La 500e"));
  const Answer full = create(article("La 501e"));
  EXPECT_EQ(full.status, 409);
  EXPECT_EQ(full.error(), "CATALOGUE_PLEIN");

  // Withdrawing frees a place and the replacement takes it. Putting the old item back would make
  // 501, so restoring has to check the ceiling just as creating does.
  ASSERT_EQ(post("/catalog/" + last + "/archive", json::object()).status, 200);
  const std::string replacement = created(article("La remplaçante"));
  const Answer restore = post("/catalog/" + last + "/restore", json::object());
  EXPECT_EQ(restore.status, 409);
  EXPECT_EQ(restore.error(), "CATALOGUE_PLEIN");
  EXPECT_EQ(list(true).size(), 1u) << "still withdrawn";
  EXPECT_EQ(list().size(), 500u);
}

TEST_F(Catalogue, OnlyTheCategoriesTheOrganisationIsOfferedAreKept) {
  // Rates not confirmed yet: the mainland categories.
  json overseas = article("Porte");
  // The category exists, so the refusal is TVA_INDISPONIBLE, not the CATEGORIE_TVA_INCONNUE given
  // for a name that is in no list.
  overseas["vatCategory"] = "DOM_1_75";
  const Answer refused = create(overseas);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.error(), "TVA_INDISPONIBLE");
  const std::string id = created(article("Porte"));

  const std::string organization =
      service_.call("GET", "/me", std::nullopt, owner_).data()["organization"]["id"];
  // Records confirmed tax answers directly in the database, replacing those of an earlier call, so
  // one test can move the organisation from territory to territory.
  auto confirm = [&](const std::string& territory, const std::string& charges_vat,
                     const std::vector<company::RateRow>& rates) {
    company::TaxAnswers answers;
    answers.territory = territory;
    answers.charges_vat = charges_vat;
    service_.app().database().write([&](Connection& db) {
      company::save_confirmed_taxes(db, organization, answers, rates, std::chrono::system_clock::now());
    });
  };
  // Rates are in hundredths of a percent: 105 is the 1.05 % of DOM_1_05, and 850 is 8.5 %.
  const auto vat_row = [](const std::string& category, long long rate_bp) {
    return company::RateRow{"TVA",        category,     "ALL", rate_bp,
                            "2014-01-01", "2026-12-13", "TVA", "https://www.impots.gouv.fr/"};
  };
  // Two rates are confirmed, so two categories are offered. REDUIT is a real category but has no
  // row here, hence the refusal of the update below.
  confirm("REUNION", "YES", {vat_row("NORMAL", 850), vat_row("DOM_1_05", 105)});
  json reduced = article("Porte");
  reduced["vatCategory"] = "REDUIT";
  const Answer on_update = service_.call("PUT", "/catalog/" + id, reduced, owner_);
  EXPECT_EQ(on_update.status, 400);
  EXPECT_EQ(on_update.error(), "TVA_INDISPONIBLE");
  EXPECT_EQ(list()[0]["vatCategory"], "NORMAL") << "unchanged";
  json dom = article("Porte");
  dom["vatCategory"] = "DOM_1_05";
  EXPECT_EQ(service_.call("PUT", "/catalog/" + id, dom, owner_).status, 200);

  // Without VAT charged, items still keep one of the territory's categories.
  confirm("FR_METRO", "NO", {});
  EXPECT_EQ(create(article("Charnière")).status, 200);
  // This item is named Porte like the one already in the catalogue, yet the error expected is the
  // one about VAT: the category is checked before the name.
  EXPECT_EQ(create(overseas).error(), "TVA_INDISPONIBLE");
}

// The cases share two items and their stocks build up, so each case reads the balance beforehand
// and checks the change, not a total.
TEST_F(Catalogue, QuantitiesAreReadInTheItemsUnit) {
  const std::string pieces = created(article("Poignée", "PIECE"));
  const std::string kilos = created(article("Colle", "KG"));
  struct Case {
    std::string typed;
    const std::string* item;
    int status;
    std::string code;       // on refusal
    long long added_milli;  // on success
  };
  // Pieces take whole numbers, kilos up to three decimals: 0,125 is 125 thousandths, while 1,2345
  // would need a fourth. A space between thousands is read, but a 1 and a 0 set twenty spaces
  // apart are not taken for 10.
  const std::vector<Case> cases = {
      {"10", &pieces, 200, "", 10000},
      {" 12,5 ", &kilos, 200, "", 12500},
      {"0,125", &kilos, 200, "", 125},
      {"1 000", &pieces, 200, "", 1000000},
      {"1,5", &pieces, 400, "UNITE_ENTIERE", 0},
      {"dix", &pieces, 400, "QUANTITE_INVALIDE", 0},
      {"-3", &kilos, 400, "QUANTITE_INVALIDE", 0},
      {"1,2345", &kilos, 400, "QUANTITE_INVALIDE", 0},
      {"12345678", &pieces, 400, "QUANTITE_INVALIDE", 0},
      {"", &pieces, 400, "QUANTITE_INVALIDE", 0},
      {"1" + std::string(20, ' ') + "0", &pieces, 400, "QUANTITE_INVALIDE", 0},
      {"0", &pieces, 400, "QUANTITE_NULLE", 0},
  };
  for (const Case& c : cases) {
    // The list is in order of name, not of creation: Colle comes first and Poignée second, so the
    // pieces are at index 1.
    const long long before = list()[*c.item == pieces ? 1 : 0]["stock"]["physicalMilli"];
    const Answer answer = receive(*c.item, c.typed);
    EXPECT_EQ(answer.status, c.status) << c.typed;
    if (c.status == 200) {
      EXPECT_EQ(physical(answer), before + c.added_milli) << c.typed;
    } else {
      EXPECT_EQ(answer.error(), c.code) << c.typed;
      EXPECT_EQ(list()[*c.item == pieces ? 1 : 0]["stock"]["physicalMilli"], before)
          << "unchanged: " << c.typed;
    }
  }
  // Receiving nothing is refused as pointless, but counting nothing is a real finding, so zero is
  // treated differently by the two routes.
  const Answer zero = recount(pieces, "0");
  ASSERT_EQ(zero.status, 200) << "a recount of 0 is accepted";
  EXPECT_EQ(physical(zero), 0);
  EXPECT_EQ(recount(pieces, "2,5").error(), "UNITE_ENTIERE");
}

TEST_F(Catalogue, EntriesRefusedOnAServiceAndOnBadNotes) {
  const std::string service = created(service_item("Pose"));
  const Answer on_service = receive(service, "2");
  EXPECT_EQ(on_service.status, 400);
  EXPECT_EQ(on_service.error(), "PAS_UN_ARTICLE");
  const std::string door = created(article());
  // The quantity is valid in both bodies, so the note is the sole reason for the refusal: one is a
  // character too long for a limit of 200, the other holds a control character.
  for (const json& body : {json{{"quantity", "2"}, {"note", std::string(201, 'n')}},
                           json{{"quantity", "2"}, {"note", "ligne\x01"}}}) {
    const Answer refused = post("/catalog/" + door + "/reception", body);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.error(), "NOTE_INVALIDE");
  }
  EXPECT_EQ(post("/catalog/" + door + "/reception", json{{"quantity", 2}}).error(), "TYPE_INVALIDE")
      << "the quantity travels as typed";
  // A recount expects the key counted; a reception's body is not accepted in its place.
  EXPECT_EQ(post("/catalog/" + door + "/recount", json{{"quantity", "2"}}).status, 400);
  // Porte chêne comes before Pose in the list, so this is the article. A refused entry must not
  // leave a movement, which would also freeze its kind and unit.
  EXPECT_EQ(list()[0]["hasMovements"], false);
}

TEST_F(Catalogue, AStockBeyondTheBoundOfAQuantityIsRefused) {
  const std::string id = created(article("Vis", "PIECE"));
  // 999 999 units and then 1 reach 1 000 000, or 1000000000 thousandths, which is still allowed.
  // The next unit is a valid quantity in itself and conflicts only with the balance, hence a 409
  // and not a 400.
  ASSERT_EQ(receive(id, "999 999").status, 200);
  ASSERT_EQ(receive(id, "1").status, 200) << "exactly 1 000 000 units";
  const Answer beyond = receive(id, "1");
  EXPECT_EQ(beyond.status, 409);
  EXPECT_EQ(beyond.error(), "SOLDE_HORS_BORNES");
  EXPECT_EQ(list()[0]["stock"]["physicalMilli"], 1000000000);
}

TEST_F(Catalogue, AWithdrawnItemIsNotChangedNorCountedAndComesBackWithItsStock) {
  const std::string id = created(article("Plinthe", "METRE"));
  ASSERT_EQ(receive(id, "30").status, 200);
  const Answer withdrawn = post("/catalog/" + id + "/archive", json::object());
  ASSERT_EQ(withdrawn.status, 200);
  EXPECT_EQ(withdrawn.data()["archived"], true);
  EXPECT_TRUE(list().empty());
  EXPECT_EQ(list(true).size(), 1u);

  // The three requests would be accepted on a current item, so the withdrawal alone explains the
  // conflict. Their answers are collected before the loop checks them.
  for (const Answer& refused : {service_.call("PUT", "/catalog/" + id, article("Plinthe", "METRE"), owner_),
                                receive(id, "5"), recount(id, "5")}) {
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.error(), "ARTICLE_RETIRE");
  }
  EXPECT_EQ(post("/catalog/" + id + "/archive", json::object()).status, 200) << "again: nothing changes";
  // The route takes an empty object and refuses unknown keys, even though there is nothing to read
  // and the item is already withdrawn.
  EXPECT_EQ(post("/catalog/" + id + "/archive", json{{"x", 1}}).status, 400);

  const Answer restored = post("/catalog/" + id + "/restore", json::object());
  ASSERT_EQ(restored.status, 200);
  EXPECT_EQ(restored.data()["archived"], false);
  // The 30 metres come back untouched, which also shows that the refused reception and recount
  // changed nothing.
  EXPECT_EQ(physical(restored), 30000);
  EXPECT_EQ(restored.data()["hasMovements"], true);
  EXPECT_EQ(list().size(), 1u);
}

TEST_F(Catalogue, EachEntryWritesItsMovementNewestFirst) {
  const std::string id = created(article("Porte", "PIECE"));
  ASSERT_EQ(post("/catalog/" + id + "/reception", json{{"quantity", "10"}, {"note", "  Livraison Dupont  "}})
                .status,
            200);
  // Moving the clock between entries gives each its own time, so newest first has a single right
  // answer.
  advance(60);
  const Answer counted = post("/catalog/" + id + "/recount", json{{"counted", "7"}, {"note", ""}});
  ASSERT_EQ(counted.status, 200);
  EXPECT_EQ(physical(counted), 7000);
  EXPECT_EQ(counted.data()["hasMovements"], true);
  advance(60);
  // Finding 7 again changes no stock but still leaves a movement, because the count itself is
  // worth keeping in the history.
  ASSERT_EQ(recount(id, "7").status, 200);

  const json movements =
      service_.call("GET", "/catalog/" + id + "/movements", std::nullopt, owner_).data()["movements"];
  ASSERT_EQ(movements.size(), 3u);
  EXPECT_EQ(movements[0]["kind"], "RECOMPTE");
  EXPECT_EQ(movements[0]["physicalDeltaMilli"], 0) << "a recount that finds the same records no difference";
  EXPECT_EQ(movements[1]["kind"], "RECOMPTE");
  // The movement keeps the difference, 7 counted less 10 held, and not the count.
  EXPECT_EQ(movements[1]["physicalDeltaMilli"], -3000);
  EXPECT_EQ(movements[1]["reservedDeltaMilli"], 0);
  EXPECT_TRUE(movements[1]["note"].is_null()) << "an empty note is none";
  EXPECT_EQ(movements[2]["kind"], "RECEPTION");
  EXPECT_EQ(movements[2]["physicalDeltaMilli"], 10000);
  EXPECT_EQ(movements[2]["note"], "Livraison Dupont");
  EXPECT_EQ(movements[2]["userName"], "Alex");
  const auto first = parse_iso_utc(movements[2]["at"].get<std::string>());
  const auto second = parse_iso_utc(movements[1]["at"].get<std::string>());
  // Both times must parse before they are dereferenced below.
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(movements[2]["at"].get<std::string>().ends_with("Z"));
  // At least 60 and not exactly 60, since real time may pass between the two entries on top of the
  // clock's jump.
  EXPECT_GE(std::chrono::duration_cast<std::chrono::seconds>(*second - *first).count(), 60);
}

// Each entry reads a balance and writes a new one. If two threads could start from the same
// balance, one unit would be lost and the total would fall below 40.
TEST_F(Catalogue, ConcurrentEntriesAreAllCounted) {
  const std::string id = created(article("Cheville", "PIECE"));
  constexpr int kThreads = 8, kEach = 5;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      // Adds 1 when the status is not 200. Threads just count failures; the checks wait until all
      // have been joined.
      for (int i = 0; i < kEach; ++i) failures += receive(id, "1").status != 200;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  // 8 threads of 5 entries make 40 units, or 40000 thousandths. The history must have as many
  // rows, so neither the balance nor a movement may go missing.
  EXPECT_EQ(list()[0]["stock"]["physicalMilli"], kThreads * kEach * 1000);
  EXPECT_EQ(
      service_.call("GET", "/catalog/" + id + "/movements", std::nullopt, owner_).data()["movements"].size(),
      static_cast<size_t>(kThreads * kEach));
}

TEST_F(Catalogue, AnotherOrganisationsItemIsUnknownEverywhere) {
  const std::string id = created(article());
  const std::string other = service_.new_owner("autre@plomberie.fr", "Plomberie Autre");
  EXPECT_TRUE(list(false, other).empty());
  EXPECT_TRUE(list(true, other).empty());
  const std::string path = "/catalog/" + id;
  // Six requests come from the other owner on a real item, and two from this owner on ids that
  // match nothing. All get the same answer, so a stranger cannot learn from it that the id exists.
  const std::vector<Answer> answers = {
      service_.call("PUT", path, article("Pris"), other),
      post(path + "/archive", json::object(), other),
      post(path + "/restore", json::object(), other),
      post(path + "/reception", json{{"quantity", "1"}}, other),
      post(path + "/recount", json{{"counted", "1"}}, other),
      service_.call("GET", path + "/movements", std::nullopt, other),
      service_.call("GET", "/catalog/00000000-0000-4000-8000-000000000000/movements", std::nullopt, owner_),
      post("/catalog/inconnu/reception", json{{"quantity", "1"}}),
  };
  for (const Answer& answer : answers) {
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.error(), "INTROUVABLE");
  }
  EXPECT_EQ(create(article(), other).status, 200) << "the same name in another catalogue";
  // Read again as the real owner: the attempts to withdraw, receive and recount left no trace.
  const json mine = list();
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]["stock"]["physicalMilli"], 0);
  EXPECT_EQ(mine[0]["archived"], false);
}

TEST_F(Catalogue, FieldUsersHaveNoAccess) {
  const std::string id = created(article());
  const auto [member, field] = service_.new_field_user(owner_, "Karim");
  ASSERT_FALSE(field.empty());
  // Reading and writing are both tried, on the owner's own item, so it is the role that is refused
  // and not an unknown id.
  for (const Answer& answer :
       {service_.call("GET", "/catalog", std::nullopt, field), create(article("Autre"), field),
        post("/catalog/" + id + "/reception", json{{"quantity", "1"}}, field),
        service_.call("GET", "/catalog/" + id + "/movements", std::nullopt, field)}) {
    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(answer.error(), "RESERVE_AU_RESPONSABLE");
  }
  // Sent without the helpers, which would have put in the owner's token. No session gives 401,
  // where a session with the wrong role gave 403.
  EXPECT_EQ(service_.call("GET", "/catalog", std::nullopt).status, 401);
  EXPECT_EQ(service_.call("GET", "/catalog?archived=oui", std::nullopt, owner_).status, 400);
}

TEST_F(Catalogue, HostileInputIsRefusedOrKeptVerbatim) {
  const std::string id = created(article());
  for (const std::string& path : {std::string("/catalog"), "/catalog/" + id + "/reception"}) {
    // The last body is 70000 spaces before an empty object. Whether its size or its missing keys
    // are noticed first, the answer has to be 400.
    for (const std::string& body : std::vector<std::string>{"{", "[]", "\"texte\"", "{\"label\": \"\xff\"}",
                                                            std::string(70000, ' ') + "{}"}) {
      const Answer answer = service_.raw("POST", path, body, "application/json", owner_);
      EXPECT_EQ(answer.status, 400) << path << " " << body.substr(0, 20);
    }
  }
  const std::string odd = "Robert'); DROP TABLE catalog_items;-- \"%s\" <b>&amp;</b> 👷";
  const json kept = create(article(odd)).data();
  EXPECT_EQ(kept["label"], odd);
  // The hostile name begins with Robert and so follows Porte chêne in the list. Reading it again
  // there shows it was stored as typed, not merely echoed by the creation.
  EXPECT_EQ(list()[1]["label"], odd);
  for (const std::string& hostile :
       std::vector<std::string>{"'%20OR%20'1'='1", "..%2F..%2Fetc", "%00", std::string(3000, 'a')}) {
    const Answer answer = post("/catalog/" + hostile + "/reception", json{{"quantity", "1"}});
    EXPECT_EQ(answer.status, 404) << hostile;
  }
  // The first article and the oddly named one: no refused body created an item.
  EXPECT_EQ(list().size(), 2u);
}

// A pure calculation, tested without a service. What can be sold is the physical stock less the
// reserved one, and the state follows from it, with one exception for a negative physical stock.
TEST(CatalogueStock, StateFollowsWhatCanStillBePromised) {
  struct Case {
    long long physical, reserved;
    std::string state;
    std::optional<long long> missing;
  };
  // With 1000 held and 3500 reserved, -2500 is left, so 2500 is to be ordered. With -1000 held the
  // records themselves are doubtful: the state is A_VERIFIER and no shortage is given, even when
  // 2000 is reserved.
  for (const Case& c : std::vector<Case>{{5000, 2000, "DISPONIBLE", std::nullopt},
                                         {2000, 2000, "EPUISE", std::nullopt},
                                         {0, 0, "EPUISE", std::nullopt},
                                         {1000, 3500, "A_COMMANDER", 2500},
                                         {-1000, 0, "A_VERIFIER", std::nullopt},
                                         {-1000, 2000, "A_VERIFIER", std::nullopt}}) {
    const catalogue::StockState stock = catalogue::stock_state(c.physical, c.reserved);
    EXPECT_EQ(stock.sellable_milli, c.physical - c.reserved);
    EXPECT_EQ(stock.state, c.state) << c.physical << " / " << c.reserved;
    EXPECT_EQ(stock.missing_milli, c.missing) << c.physical << " / " << c.reserved;
  }
}

TEST(CatalogueNames, ComparedTrimmedInFrenchLowerCase) {
  // Accents are kept, so an É becomes é and not e, and names that differ by an accent stay
  // different.
  EXPECT_EQ(catalogue::label_key("  Épée ÇA Œuvre ÀÉÈÙÎÔÛËÏÜŸ  "), "épée ça œuvre àéèùîôûëïüÿ");
  EXPECT_EQ(catalogue::label_key("M² × 2"), "m² × 2") << "signs are kept";
  // Lower case reaches beyond French letters; Polish capitals are converted as well.
  EXPECT_EQ(catalogue::label_key("ĄĆĘŁŃŚŹŻ"), "ąćęłńśźż");
}

TEST(CatalogueDemo, TheJoineryHasItsCatalogue) {
  // This service starts with the demonstration data instead of an empty database, so the test
  // depends on what that data contains.
  TestService service("demo");
  const std::string owner = service.sign_in("demo@ardoxa.test");
  const json items = service.call("GET", "/catalog", std::nullopt, owner).data()["items"];
  const json withdrawn = service.call("GET", "/catalog?archived=1", std::nullopt, owner).data()["items"];
  // A minimum for current items, so the demonstration catalogue can grow, but an exact count of
  // one for the withdrawn.
  EXPECT_GE(items.size(), 10u);
  EXPECT_EQ(withdrawn.size(), 1u);
  std::set<std::string> states, units;
  int on_link = 0;
  for (const json& item : items) {
    units.insert(item["unit"].get<std::string>());
    // Services have a null stock, and reading a state from it would throw, so only articles
    // contribute.
    if (!item["stock"].is_null()) states.insert(item["stock"]["state"].get<std::string>());
    on_link += item["onRequestLink"].get<bool>();
  }
  EXPECT_TRUE(states.contains("DISPONIBLE"));
  EXPECT_TRUE(states.contains("EPUISE"));
  // The joinery's own service, and the items the requests module adds to the request page.
  EXPECT_EQ(on_link, 5);
  for (const char* unit : {"PIECE", "METRE", "M2", "LITRE", "HEURE", "JOUR", "FORFAIT"}) {
    EXPECT_TRUE(units.contains(unit)) << unit;
  }
}

}  // namespace
}  // namespace ardoxa::testing
