// Customers' requests as the service serves them: arrivals from the three
// sources, the reading reaching each state, light and reason, the status
// moves, the client and the quote, replies and their slots (at creation and
// at approval), the request link with its public page, the inbound address,
// strict bodies, owner only and company isolation.
#include <gtest/gtest.h>

#include "clock/local_date.h"
#include "onboarding_fixtures.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Googletest builds a new fixture for each test, and with it a new TestService. Exact counts such
// as "one request in the list" rely on that. The helpers act as the owner; tests that need another
// user, or none, call service_ directly.
class Requests : public ::testing::Test {
protected:
  // Prepares a company whose catalogue covers the stock cases: a door with a known restock delay,
  // a handle with neither stock nor delay, and two hours of fitting work. A fatal failure directly
  // in here keeps the test body from running.
  void SetUp() override {
    owner_ = service_.new_owner("owner@requests.fr", "Menuiserie Test");
    ASSERT_EQ(service_.call("PUT", "/company/identity", identity(), owner_).status / 100, 2);
    work_days({"MON", "TUE", "WED", "THU", "FRI"});
    door_ = item({{"kind", "ARTICLE"}, {"label", "Porte chêne"}, {"unit", "PIECE"}, {"restockDays", 10}});
    handle_ =
        item({{"kind", "ARTICLE"}, {"label", "Poignée laiton"}, {"unit", "PIECE"}, {"restockDays", nullptr}});
    fitting_ = item(
        {{"kind", "PRESTATION"}, {"label", "Pose de porte"}, {"unit", "FORFAIT"}, {"durationMinutes", 120}});
    // Five doors in stock: a request for 2 is covered, one for 8 is short.
    service_.call("POST", "/catalog/" + door_ + "/reception", json{{"quantity", "5"}}, owner_);
  }

  // Sends the whole memory again with other work days, since the PUT carries the full document. An
  // assertion failing here leaves this helper alone, not the test that called it.
  void work_days(const json& days) {
    // The qualified name is needed: the local variable hides the function of the same name from
    // its own initialiser onwards.
    json memory = ardoxa::testing::memory();
    memory["workDays"] = days;
    // Without work days the hours are sent as null too, so the two never disagree.
    if (days.empty()) memory["workHours"] = nullptr;
    ASSERT_EQ(service_.call("PUT", "/company/memory", memory, owner_).status / 100, 2);
  }

  // Creates a catalogue item from a complete default body, over which the caller's fields are
  // laid, and returns its id. A refused creation is recorded as a failure but does not stop the
  // test.
  std::string item(json fields) {
    json body = {{"reference", nullptr},      {"unitPriceCents", 10000}, {"purchasePriceCents", nullptr},
                 {"vatCategory", "NORMAL"},   {"onRequestLink", true},   {"restockDays", nullptr},
                 {"durationMinutes", nullptr}};
    // update() replaces keys of the same name, so a null given by the caller also wins over a
    // default.
    body.update(fields);
    // For a PRESTATION the key is left out altogether rather than sent as false or null.
    if (body["kind"] == "PRESTATION") body.erase("onRequestLink");
    const Answer answer = service_.call("POST", "/catalog", body, owner_);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data().value("id", "");
  }

  Answer call(const std::string& method, const std::string& path,
              const std::optional<json>& body = std::nullopt) {
    return service_.call(method, path, body, owner_);
  }

  // Returns as soon as the request is stored. It is still unread then: read() has to move the
  // clock before the reading can be checked.
  std::string paste(const std::string& text) {
    const Answer answer = call("POST", "/requests/paste", json{{"text", text}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data().value("id", "");
  }

  // The reading takes five seconds of the service's clock.
  json read(const std::string& id) {
    // Six seconds pass the five by one. The clock belongs to the whole service, so other requests
    // pasted before this call are read by the same step.
    service_.call("POST", "/dev/clock", json{{"advanceSeconds", 6}});
    return call("GET", "/requests/" + id).data();
  }

  // Stores the contact as confirmed by the owner, which the client, quote and reply steps require.
  // Callers give all four keys, with null for what is unknown.
  json confirm(const std::string& id, json contact) {
    const Answer answer = call("PUT", "/requests/" + id + "/contact", contact);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data();
  }

  // Each call makes a new link and ends the one before, so a test must keep the latest URL.
  std::string renew_link() { return call("POST", "/requests/link/renew", json::object()).data()["url"]; }

  // Drops the scheme and host, as the test service is called by path. A URL without "/demande/"
  // makes substr() throw, which fails the test.
  static std::string path_of(const std::string& url) { return url.substr(url.find("/demande/")); }

  TestService service_;
  std::string owner_;
  std::string door_;
  std::string handle_;
  std::string fitting_;
};

// One text and the reading expected from it. An empty light or reason means that the JSON must
// hold null, not that the field goes unchecked.
struct ReadingCase {
  const char* what;
  std::string text;
  std::string state;
  std::optional<std::string> light;
  std::optional<std::string> reason;
};

// Takes each text through paste() and read(), checking the state on both sides of the clock step.
TEST_F(Requests, TheReaderReachesEachStateLightAndReason) {
  // The quantities follow the stock from SetUp(): 2 doors out of 5 give green, 8 exceed the 5, and
  // 3 handles exceed a stock of none. The cases share one service, and reading a request must not
  // use up stock for the next.
  const std::vector<ReadingCase> cases = {
      {"green", "Bonjour, il me faudrait 2 porte chêne et 2 pose de porte. Merci", "LUE", "VERT",
       std::nullopt},
      {"missing stock, known delay", "Bonjour, je voudrais 8 porte chêne pour ma maison, merci.", "LUE",
       "ORANGE", "STOCK"},
      {"missing stock, no delay", "Bonjour, il me faut 3 poignée laiton pour mes portes, merci.", "LUE",
       "ORANGE", "STOCK"},
      {"no quantity", "Bonjour, je cherche une porte chêne pour le salon. Cordialement", "LUE", "ROUGE",
       "QUANTITE"},
      {"nothing precise", "Bonjour !", "LUE", "ROUGE", "VIDE"},
      {"work the catalogue lacks",
       "Bonjour, pourriez-vous venir réparer notre escalier qui grince très fort ?", "LUE", "ROUGE",
       "NON_RELIE"},
      {"unclear",
       "Bonjour, je vous écris au sujet de ce que nous avons évoqué lors du salon de samedi dernier.", "LUE",
       "ROUGE", "PAS_CLAIR"},
      {"spam", "Gagnez des clients grâce à notre référencement, cliquez ici", "INDESIRABLE", std::nullopt,
       std::nullopt},
  };
  for (const ReadingCase& c : cases) {
    const std::string id = paste(c.text);
    // Before the clock moves the request must still be waiting, which shows that the reading does
    // not happen within the paste call.
    EXPECT_EQ(call("GET", "/requests/" + id).data()["readingState"], "A_LIRE") << c.what;
    const json request = read(id);
    EXPECT_EQ(request["readingState"], c.state) << c.what;
    EXPECT_EQ(request["light"], c.light ? json(*c.light) : json(nullptr)) << c.what;
    // The reason is compared for read requests alone; for spam just the state and the null light
    // matter.
    if (c.state == "LUE") {
      EXPECT_EQ(request["detail"]["reason"], c.reason ? json(*c.reason) : json(nullptr)) << c.what;
    }
    // An empty optional never equals "ROUGE", so the spam case skips this check. A red light must
    // bring a question as text.
    if (c.light == std::optional<std::string>("ROUGE")) {
      EXPECT_TRUE(request["detail"]["question"].is_string()) << c.what;
    }
  }
}

TEST_F(Requests, TheReaderFindsDetailsSlotsAndTheMissingStock) {
  // The name and e-mail stand in the forwarded message's "De :" line, the phone and address in its
  // body. The capitals in the address check that e-mails are stored in lower case.
  const json green = read(paste(
      "---------- Message transféré ---------\nDe : Julie Martin <Julie.Martin@exemple.fr>\n\nBonjour, il me "
      "faudrait 2 porte chêne et 2 pose de porte.\nTél : 06 12 34 56 78\n12 rue des Lilas\n69003 Lyon"));
  EXPECT_EQ(green["contact"]["name"], "Julie Martin");
  EXPECT_EQ(green["contact"]["email"], "julie.martin@exemple.fr");
  EXPECT_EQ(green["contact"]["phone"], "06 12 34 56 78");
  EXPECT_EQ(green["contact"]["address"], "12 rue des Lilas\n69003 Lyon");
  // Details found by the reader remain a proposal until the owner's PUT on the contact, even when
  // all four were found.
  EXPECT_EQ(green["contactConfirmed"], false);
  const json lines = green["detail"]["lines"];
  ASSERT_EQ(lines.size(), 2u);
  // Quantities are in thousandths of a unit: 2 doors read as 2000.
  EXPECT_EQ(lines[0]["qtyMilli"], 2000);
  EXPECT_EQ(lines[0]["unit"], "PIECE");
  const json slot = green["detail"]["slot"];
  ASSERT_TRUE(slot.is_object());
  EXPECT_EQ(slot["jours"], nullptr);

  const json late = read(paste("Bonjour, je voudrais 8 porte chêne, merci."));
  // Eight doors against five in stock: the missing item is named by its catalogue label.
  EXPECT_EQ(late["detail"]["missing"], json::array({"Porte chêne"}));
  EXPECT_EQ(late["detail"]["restockKnown"], true);
  // The ten days are the door's restockDays. They count from the service's clock, which read() has
  // moved ahead of real time, and become a date in Paris time. Comparing text works because both
  // dates sort in calendar order.
  EXPECT_GE(late["detail"]["slot"]["date"].get<std::string>(),
            local_date(service_.app().clock().now() + std::chrono::hours(24 * 10), "Europe/Paris"));
  const json unknown = read(paste("Bonjour, il me faut 3 poignée laiton, merci."));
  EXPECT_EQ(unknown["detail"]["restockKnown"], false);
  // With no restock delay there is no earliest date to plan from, so no slot is offered.
  EXPECT_EQ(unknown["detail"]["slot"], nullptr);

  // The text below is green with work days set, and its 2 doors are still in stock, so the missing
  // hours are the sole cause of the orange light.
  work_days(json::array());
  const json hours = read(paste("Bonjour, il me faudrait 2 porte chêne et 2 pose de porte."));
  EXPECT_EQ(hours["light"], "ORANGE");
  EXPECT_EQ(hours["detail"]["reason"], "HORAIRES");
}

// Follows one request through a refused, a started, a running and a finished reading. Each step
// depends on the one before.
TEST_F(Requests, WithTheAssistantOfflineARequestIsToReadYourself) {
  service_.call("POST", "/dev/assistant", json{{"online", false}});
  const std::string id = paste("Bonjour, 2 porte chêne svp.");
  // The state is set at paste time, with no clock step in between.
  EXPECT_EQ(call("GET", "/requests/" + id).data()["readingState"], "A_LIRE_VOUS_MEME");
  EXPECT_EQ(call("POST", "/requests/" + id + "/read", json::object()).error(), "ASSISTANT_INDISPONIBLE");
  service_.call("POST", "/dev/assistant", json{{"online", true}});
  // Coming back online does not start the reading by itself: this call starts it, and the next one
  // finds it running.
  EXPECT_EQ(call("POST", "/requests/" + id + "/read", json::object()).data()["readingState"], "EN_COURS");
  EXPECT_EQ(call("POST", "/requests/" + id + "/read", json::object()).error(), "LECTURE_EN_COURS");
  // The result is dropped; the call is there for its clock step, which lets the running reading
  // finish.
  read(id);
  EXPECT_EQ(call("POST", "/requests/" + id + "/read", json::object()).error(), "DEJA_LUE");
}

// Walks one request through its statuses, with a spam message beside it to tell the active list
// from the count of new ones.
TEST_F(Requests, StatusMovesAndTheListsAndCount) {
  const std::string id = paste("Bonjour, 2 porte chêne svp.");
  paste("Gagnez des clients, cliquez ici");
  read(id);
  // The spam message is missing from this count but present in the active list below: 1 against 2.
  EXPECT_EQ(call("GET", "/requests/count").data()["nouvelles"], 1);
  EXPECT_EQ(call("GET", "/requests?etat=actives").data()["requests"].size(), 2u);
  // An unknown filter value is an error, not a silent fall back to the full list.
  EXPECT_EQ(call("GET", "/requests?etat=toutes").error(), "PARAMETRE_INVALIDE");
  // Opening takes a new request to A_TRAITER, which is why the count falls to 0 next.
  EXPECT_EQ(call("POST", "/requests/" + id + "/open", json::object()).data()["status"], "A_TRAITER");
  EXPECT_EQ(call("GET", "/requests/count").data()["nouvelles"], 0);
  // Only an ignored request can be reopened; this one is A_TRAITER, so the move is refused and the
  // status stays.
  EXPECT_EQ(call("POST", "/requests/" + id + "/reopen", json::object()).error(), "ETAT_CHANGE");
  EXPECT_EQ(call("POST", "/requests/" + id + "/ignore", json::object()).data()["status"], "IGNOREE");
  EXPECT_EQ(call("GET", "/requests?etat=ignorees").data()["requests"][0]["id"], id);
  EXPECT_EQ(call("POST", "/requests/" + id + "/reopen", json::object()).data()["status"], "A_TRAITER");

  // Handled once a quote is prepared: then it can no longer be ignored.
  confirm(
      id,
      {{"name", "Julie Martin"}, {"email", "julie@exemple.fr"}, {"phone", nullptr}, {"address", nullptr}});
  ASSERT_EQ(call("POST", "/requests/" + id + "/quote", json::object()).status, 200);
  EXPECT_EQ(call("GET", "/requests/" + id).data()["status"], "TRAITEE");
  EXPECT_EQ(call("POST", "/requests/" + id + "/ignore", json::object()).error(), "ETAT_CHANGE");
}

// Goes through the refusals in the order the service raises them: unread, unconfirmed, incomplete.
// Then it checks that the client and the quote are each created once.
TEST_F(Requests, ClientAndQuoteFromARequest) {
  const std::string id = paste("Bonjour, il me faudrait 2 porte chêne et 2 pose de porte.");
  EXPECT_EQ(call("POST", "/requests/" + id + "/quote", json::object()).error(), "A_LIRE");
  read(id);
  EXPECT_EQ(call("POST", "/requests/" + id + "/client", json::object()).error(), "COORDONNEES_A_CONFIRMER");
  EXPECT_EQ(call("POST", "/requests/" + id + "/quote", json::object()).error(), "COORDONNEES_A_CONFIRMER");
  confirm(id, {{"name", "Julie Martin"}, {"email", nullptr}, {"phone", nullptr}, {"address", nullptr}});
  // A name alone is confirmed but gives no way to reach the person, so no client can be made of
  // it.
  EXPECT_EQ(call("POST", "/requests/" + id + "/client", json::object()).error(), "COORDONNEES_INCOMPLETES");
  // Never cut to fit: a phone over the client's 20 characters, an address that does not split.
  confirm(id, {{"name", "Julie Martin"},
               {"email", nullptr},
               {"phone", "+33 (0)6 12 34 56 78 poste 12"},
               {"address", nullptr}});
  // This phone has 29 characters: the request's contact accepts it, while a client does not.
  EXPECT_EQ(call("POST", "/requests/" + id + "/client", json::object()).error(), "COORDONNEES_INCOMPLETES");
  confirm(
      id,
      {{"name", "Julie Martin"}, {"email", "julie@exemple.fr"}, {"phone", nullptr}, {"address", "Chez moi"}});
  // "Chez moi" has no second line with a postcode and town, unlike "12 rue des Lilas\n69003 Lyon"
  // further down.
  EXPECT_EQ(call("POST", "/requests/" + id + "/client", json::object()).error(), "COORDONNEES_INCOMPLETES");
  // None of the refused attempts may have left a partial client behind.
  EXPECT_EQ(call("GET", "/clients").data()["clients"].size(), 0u);

  // An existing client with the same e-mail but another name. The request's contact then writes
  // that e-mail in capitals, so the match must ignore case.
  const json known =
      call("POST", "/clients", json{{"name", "Julie M."}, {"email", "julie@exemple.fr"}}).data();
  confirm(id, {{"name", "Julie Martin"},
               {"email", "JULIE@exemple.fr"},
               {"phone", nullptr},
               {"address", "12 rue des Lilas\n69003 Lyon"}});
  const json matched = call("POST", "/requests/" + id + "/client", json::object()).data();
  EXPECT_EQ(matched["clientId"], known["id"]);
  // The match keeps the client's own name; the request's "Julie Martin" does not overwrite it.
  EXPECT_EQ(matched["clientName"], "Julie M.");
  // Asking again returns the same client, so a repeated click cannot make a second one.
  EXPECT_EQ(call("POST", "/requests/" + id + "/client", json::object()).data()["clientId"], known["id"]);

  const std::string quote_id = call("POST", "/requests/" + id + "/quote", json::object()).data()["quoteId"];
  // The quote is tied to the request in the same way: the second call returns the first quote's
  // id.
  EXPECT_EQ(call("POST", "/requests/" + id + "/quote", json::object()).data()["quoteId"], quote_id);
  const json quote = call("GET", "/quotes/" + quote_id).data();
  ASSERT_EQ(quote["lines"].size(), 2u);
  EXPECT_EQ(quote["lines"][0]["qtyMilli"], 2000);
  // The pasted text holds no address, so the site can come just from the confirmed contact.
  EXPECT_EQ(quote["site"], "12 rue des Lilas\n69003 Lyon");

  const std::string vague = paste("Bonjour !");
  read(vague);
  confirm(vague, {{"name", "Paul"}, {"email", "paul@exemple.fr"}, {"phone", nullptr}, {"address", nullptr}});
  // The contact is complete here, which leaves the reading as the cause: "Bonjour !" yields no
  // line to put in a quote.
  EXPECT_EQ(call("POST", "/requests/" + vague + "/quote", json::object()).error(), "A_PRECISER");
}

// One refused call. The status must be 400 in each case, so just the error code is listed.
struct BadInput {
  const char* what;
  std::string method;
  std::string path;  // {id}: the request
  json body;
  std::string code;
};

// Sends each bad input once and then proves that neither the request nor the sender list has
// changed.
TEST_F(Requests, BadInputIsRefusedAndNothingIsStored) {
  const std::string id = paste("Bonjour, 2 porte chêne svp.");
  read(id);
  const json contact = {{"name", "Julie"}, {"email", nullptr}, {"phone", nullptr}, {"address", nullptr}};
  // Changes one key of a contact that is otherwise well formed, so the expected code can come from
  // that key alone.
  auto with = [&](const char* key, json value) {
    json changed = contact;
    changed[key] = std::move(value);
    return changed;
  };
  // Besides wrong lengths and types, the cases cover control characters (\x01, \x7f) and keys the
  // route does not know. An unknown key is refused even on a route like open, which takes an empty
  // object.
  const std::vector<BadInput> cases = {
      {"empty paste", "POST", "/requests/paste", {{"text", "   "}}, "TEXTE_INVALIDE"},
      {"long paste", "POST", "/requests/paste", {{"text", std::string(20001, 'a')}}, "TEXTE_INVALIDE"},
      {"control in paste", "POST", "/requests/paste", {{"text", "Bonjour\x01"}}, "TEXTE_INVALIDE"},
      {"unknown key", "POST", "/requests/paste", {{"text", "Bonjour"}, {"source", "LIEN"}}, "CHAMP_INCONNU"},
      {"wrong type", "POST", "/requests/paste", {{"text", 12}}, "TYPE_INVALIDE"},
      {"blank name", "PUT", "/requests/{id}/contact", with("name", " "), "NOM_INVALIDE"},
      {"long name", "PUT", "/requests/{id}/contact", with("name", std::string(121, 'a')), "NOM_INVALIDE"},
      {"bad e-mail", "PUT", "/requests/{id}/contact", with("email", "julie@"), "EMAIL_INVALIDE"},
      {"long phone", "PUT", "/requests/{id}/contact", with("phone", std::string(31, '0')),
       "TELEPHONE_INVALIDE"},
      {"long address", "PUT", "/requests/{id}/contact", with("address", std::string(301, 'a')),
       "ADRESSE_INVALIDE"},
      {"control in address", "PUT", "/requests/{id}/contact", with("address", "rue\x7f"), "ADRESSE_INVALIDE"},
      {"missing name", "PUT", "/requests/{id}/contact", json{{"email", nullptr}}, "CHAMP_MANQUANT"},
      {"body on open", "POST", "/requests/{id}/open", {{"x", 1}}, "CHAMP_INCONNU"},
      {"too many senders",
       "PUT",
       "/requests/inbound/senders",
       {{"senders", {"a@exemple.fr", "b@exemple.fr", "c@exemple.fr", "d@exemple.fr"}}},
       "TROP_D_ADRESSES"},
      {"invalid sender", "PUT", "/requests/inbound/senders", {{"senders", {"a@exemple"}}}, "EMAIL_INVALIDE"},
  };
  // Taken after the reading has finished, so that no state change of its own can blur the
  // comparison at the end.
  const json before = call("GET", "/requests/" + id).data();
  for (const BadInput& c : cases) {
    std::string path = c.path;
    // The 4 is the length of "{id}". Paths without it are used as they are.
    if (const size_t at = path.find("{id}"); at != std::string::npos) path.replace(at, 4, id);
    const Answer answer = call(c.method, path, c.body);
    EXPECT_EQ(answer.status, 400) << c.what;
    EXPECT_EQ(answer.error(), c.code) << c.what;
  }
  // The one request is the paste at the top; the five refused pastes added none.
  EXPECT_EQ(call("GET", "/requests").data()["requests"].size(), 1u);
  json after = call("GET", "/requests/" + id).data();
  // serverTime differs between two calls even when nothing was stored, so it is taken out of both
  // sides before they are compared.
  after.erase("serverTime");
  json unchanged = before;
  unchanged.erase("serverTime");
  EXPECT_EQ(after, unchanged);
  // The refused lists must not be stored in part either: the three first addresses of the four are
  // absent too.
  EXPECT_EQ(call("GET", "/requests/inbound").data()["senders"], json::array());
}

// Two requests compete for one slot. A saved reply holds it against the other request, approval
// checks it again, and a refused approval leads to a new draft with a later slot. The steps share
// the calendar and must stay in this order.
TEST_F(Requests, RepliesHoldTheirSlotUntilApproval) {
  const std::string first = paste("Bonjour, il me faudrait 2 porte chêne et 2 pose de porte.");
  const std::string second = paste("Bonjour, il me faudrait 1 porte chêne et 1 pose de porte.");
  // The clock step also completes the reading of the second request, so it needs no read() of its
  // own.
  read(first);
  // A reading alone is not enough to write back: an e-mail address must be confirmed first.
  EXPECT_EQ(call("GET", "/requests/" + first + "/reply").error(), "EMAIL_A_CONFIRMER");
  // 110 characters are accepted as a contact name but are too long for the recipient's name, which
  // the draft cuts to 100.
  const json contact = {{"name", std::string(110, 'J')},
                        {"email", "julie@exemple.fr"},
                        {"phone", nullptr},
                        {"address", nullptr}};
  confirm(first, contact);
  confirm(second, contact);

  const json draft = call("GET", "/requests/" + first + "/reply").data();
  ASSERT_EQ(draft["kind"], "CRENEAU") << draft.dump();
  EXPECT_EQ(draft["toName"].get<std::string>().size(), 100u);
  const std::string starts_at = draft["slot"]["startsAt"];
  // The same slot offered to the second request, taken by the first reply in between.
  const json other = call("GET", "/requests/" + second + "/reply").data();
  // A draft reserves nothing: both requests are offered the same start until one reply is saved.
  EXPECT_EQ(other["slot"]["startsAt"], starts_at);

  // The arguments are JSON values, so that strings and parts of a draft can be passed alike.
  auto reply = [&](const std::string& id, const json& subject, const json& text, const json& slot) {
    return call("POST", "/requests/" + id + "/reply",
                json{{"subject", subject}, {"text", text}, {"slotStartsAt", slot}});
  };
  EXPECT_EQ(reply(first, std::string(201, 'a'), "Bonjour", starts_at).error(), "OBJET_INVALIDE");
  // A carriage return is refused in the text, while the tab and plain newline of the valid reply
  // below are accepted.
  EXPECT_EQ(reply(first, "Objet", "Bonjour\r\nà bientôt", starts_at).error(), "TEXTE_INVALIDE");
  EXPECT_EQ(reply(first, "  ", "Bonjour", starts_at).error(), "OBJET_INVALIDE");
  // The three refusals above held no slot and left no pending reply, otherwise this one would
  // fail.
  const Answer saved = reply(first, draft["subject"], "Bonjour\tJulie,\nà bientôt", starts_at);
  ASSERT_EQ(saved.status, 200) << saved.body;
  const std::string action_id = saved.data()["actionId"];
  // A request can have one reply pending. This is checked before the slot, which the request
  // itself holds by now.
  EXPECT_EQ(reply(first, "Objet", "Texte", starts_at).error(), "REPONSE_EN_COURS");
  // The first reply awaits approval and already blocks its slot for others.
  EXPECT_EQ(reply(second, "Objet", "Texte", starts_at).error(), "CRENEAU_PRIS");
  const json moved = call("GET", "/requests/" + second + "/reply").data();
  // The start times are compared as text, which works as long as they share one format that sorts
  // by time.
  EXPECT_GT(moved["slot"]["startsAt"].get<std::string>(), starts_at);

  // A mission planned on the slot meanwhile: approval refuses, the next slot follows.
  const json action = call("GET", "/actions/" + action_id).data();
  const std::string date = draft["slot"]["date"];
  // A mission is not stopped by the slot a pending reply holds, so it can take the same date and
  // start time.
  ASSERT_EQ(call("POST", "/missions",
                 json{{"title", "Chantier"}, {"scheduledOn", date}, {"startTime", draft["slot"]["debut"]}})
                .status,
            200);
  // Approval must quote the hash of the payload as read, tying the consent to that exact content.
  // The hash is right here, so the slot is the reason for the refusal.
  EXPECT_EQ(
      call("POST", "/actions/" + action_id + "/approve", json{{"payloadSha256", action["payloadSha256"]}})
          .error(),
      "CRENEAU_PRIS");
  // The action belongs to the first request. Under the second it counts as not found, so one
  // request cannot replace another's reply.
  EXPECT_EQ(call("POST", "/requests/" + second + "/reply/next", json{{"actionId", action_id}}).status, 404);
  // Asking for the next slot also rejects the old action, which frees the request for a new reply.
  const json next = call("POST", "/requests/" + first + "/reply/next", json{{"actionId", action_id}}).data();
  EXPECT_GT(next["slot"]["startsAt"].get<std::string>(), starts_at);
  EXPECT_EQ(call("GET", "/actions/" + action_id).data()["status"], "REJECTED");

  // The new reply is saved, approved and sent: the request is handled.
  const Answer again = reply(first, next["subject"], next["text"], next["slot"]["startsAt"]);
  ASSERT_EQ(again.status, 200) << again.body;
  const std::string sent_id = again.data()["actionId"];
  const json sent = call("GET", "/actions/" + sent_id).data();
  ASSERT_EQ(
      call("POST", "/actions/" + sent_id + "/approve", json{{"payloadSha256", sent["payloadSha256"]}}).status,
      200);
  // Approval does not send at once: the mail leaves after a delay on the service's clock, which
  // this step passes.
  service_.call("POST", "/dev/clock", json{{"advanceSeconds", 15}});
  // Sending finishes outside this call, so the status is polled for up to 200 times 20 ms, about 4
  // seconds of real time. The loop ends quietly when time runs out; the check after it decides.
  for (int i = 0; i < 200 && call("GET", "/requests/" + first).data()["status"] != "TRAITEE"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(call("GET", "/requests/" + first).data()["status"], "TRAITEE");
  const json mails = service_.call("GET", "/dev/mailbox").data()["messages"];
  EXPECT_EQ(mails[0]["to"], "julie@exemple.fr");
  EXPECT_EQ(mails[0]["subject"], next["subject"]);
}

// Covers the life of a link: renewed, shown, submitted with bad and good forms, then revoked. The
// page and the form are called without the owner's session.
TEST_F(Requests, TheRequestLinkAndItsPublicPage) {
  const std::string first = renew_link();
  const std::string second = renew_link();
  EXPECT_NE(first, second);
  // Renewing ends the earlier link at once: its page is gone although the company has an active
  // one.
  EXPECT_EQ(service_.call("GET", path_of(first)).status, 404);
  const Answer page = service_.call("GET", path_of(second));
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.header("content-security-policy").find("default-src 'none'"), std::string::npos);
  EXPECT_NE(page.body.find("Porte chêne"), std::string::npos);
  EXPECT_NE(page.body.find("84231576000012"), std::string::npos);
  // 10000 is the unitPriceCents that item() gives by default; the public page must not carry it.
  EXPECT_EQ(page.body.find("10000"), std::string::npos);
  EXPECT_EQ(page.body.find("<script"), std::string::npos);

  // Posts an encoded form as a browser would, not JSON, hence raw() with its own content type.
  auto submit = [&](const std::string& url, const std::string& form) {
    return service_.raw("POST", path_of(url), form, "application/x-www-form-urlencoded");
  };
  // The field's name carries the catalogue id, so the answer can be tied to the door.
  const std::string qty = "qty_" + door_ + "=2";
  EXPECT_EQ(submit(second, "nom=Julie&texte=Bonjour&" + qty).status, 400);  // neither phone nor e-mail
  EXPECT_NE(submit(second, "nom=Julie&texte=Bonjour&" + qty).body.find("téléphone ou email"),
            std::string::npos);
  EXPECT_EQ(submit(second, "nom=Julie%01&telephone=0612345678&texte=Bonjour").status, 400);
  // %C2%85 is U+0085 in UTF-8, a control character beyond the ASCII range; %01 in the name above
  // is one within it.
  EXPECT_EQ(submit(second, "nom=Julie&telephone=0612345678&texte=Bonjour%C2%85").status, 400);
  EXPECT_EQ(submit(first, "nom=Julie&telephone=0612345678&texte=Bonjour").status, 404);
  // Neither the five refused forms nor the old link may have left a request.
  EXPECT_EQ(call("GET", "/requests").data()["requests"].size(), 0u);

  // In a form "+" stands for a space and %0A for a newline, so "Bonjour%0Aau+plus+vite" must
  // arrive as "Bonjour\nau plus vite".
  ASSERT_EQ(
      submit(second,
             "nom=Julie+Martin&telephone=06+12+34+56+78&texte=Bonjour%0Aau+plus+vite&quand=SEMAINE&" + qty)
          .status,
      200);
  const json list = call("GET", "/requests").data()["requests"];
  ASSERT_EQ(list.size(), 1u);
  const json request = call("GET", "/requests/" + list[0]["id"].get<std::string>()).data();
  EXPECT_EQ(request["source"], "LIEN");
  EXPECT_EQ(request["wanted"], "Bonjour\nau plus vite");
  // The J delimiter is needed: the text contains )" after "pièce(s", which would end a plain raw
  // string too early.
  EXPECT_EQ(request["formItems"],
            json::parse(R"J([{"label": "Porte chêne", "qty": "2", "unit": "pièce(s)"}])J"));
  EXPECT_EQ(request["wished"]["kind"], "SEMAINE");

  // Revoking leaves no active link at all, unlike renewing, which puts a new one in place.
  call("POST", "/requests/link/revoke", json::object());
  EXPECT_EQ(call("GET", "/requests/link").data()["active"], false);
  EXPECT_EQ(service_.call("GET", path_of(second)).status, 404);
}

// Puts markup into two values that the owner controls, the company name and an item label, and
// looks for them on the page in escaped form.
TEST_F(Requests, ThePublicPageEscapesWhatItShows) {
  json hostile = identity();
  hostile["legalName"] = "<script>alert(1)</script> & Fils";
  ASSERT_EQ(call("PUT", "/company/identity", hostile).status / 100, 2);
  // item() sets onRequestLink by default, so this label appears on the page. Its quotes matter as
  // well as its tags, since a bare quote could end an attribute.
  item({{"kind", "ARTICLE"}, {"label", "Porte \"<b>chêne</b>\""}, {"unit", "PIECE"}});
  const std::string body = service_.call("GET", path_of(renew_link())).body;
  EXPECT_EQ(body.find("<script>"), std::string::npos);
  // The ampersand must be escaped once: "&lt;" may not turn into "&amp;lt;".
  EXPECT_NE(body.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; Fils"), std::string::npos);
  EXPECT_NE(body.find("Porte &quot;&lt;b&gt;chêne&lt;/b&gt;&quot;"), std::string::npos);
}

// Uses a second owner who has not filled in the identity, as SetUp() does that for owner_.
TEST_F(Requests, TheLinkNeedsTheCompanyIdentity) {
  const std::string fresh = service_.new_owner("fresh@requests.fr", "Plomberie Neuve");
  EXPECT_EQ(service_.call("POST", "/requests/link/renew", json::object(), fresh).error(),
            "IDENTITE_MANQUANTE");
  // Reading the link's state still works without an identity, and the refused renewal has created
  // nothing.
  EXPECT_EQ(service_.call("GET", "/requests/link", std::nullopt, fresh).data()["active"], false);
}

// Mail is kept when it goes to the current address and comes from the owner or a listed sender, up
// to a daily number. The other deliveries give the reason they were dropped.
TEST_F(Requests, InboundEmailsFromAllowedSendersOnly) {
  const std::string old_address = call("POST", "/requests/inbound/renew", json::object()).data()["address"];
  const std::string address = call("POST", "/requests/inbound/renew", json::object()).data()["address"];
  EXPECT_NE(old_address, address);
  const json senders =
      call("PUT", "/requests/inbound/senders", json{{"senders", {" Pro@Exemple.fr ", "pro@exemple.fr", ""}}})
          .data();
  // Three entries become one: the first is trimmed and put in lower case, the second then repeats
  // it, and the blank one is dropped.
  EXPECT_EQ(senders["senders"], json::array({"pro@exemple.fr"}));
  // The message is the same in each delivery, so the outcome depends on the two addresses and on
  // how many came before.
  auto deliver = [&](const std::string& to, const std::string& from) {
    return service_
        .call("POST", "/dev/inbound-email",
              json{{"to", to},
                   {"from", from},
                   {"subject", "TR: Porte"},
                   {"text", "Bonjour, 2 porte chêne"},
                   {"attachments", 2}})
        .data();
  };
  EXPECT_EQ(deliver(old_address, "owner@requests.fr")["reason"], "ADRESSE_INCONNUE");
  EXPECT_EQ(deliver(address, "inconnu@exemple.fr")["reason"], "EXPEDITEUR_INCONNU");
  // The owner's own e-mail is accepted without being in the sender list.
  const json kept = deliver(address, "owner@requests.fr");
  ASSERT_EQ(kept["kept"], true);
  EXPECT_EQ(deliver(address, "PRO@exemple.fr")["kept"], true);
  // Two messages are kept so far and this loop adds 28, which makes 30. The next one is the 31st
  // and is refused for the day.
  for (int i = 2; i < 30; ++i) deliver(address, "owner@requests.fr");
  EXPECT_EQ(deliver(address, "owner@requests.fr")["reason"], "TROP_POUR_AUJOURD_HUI");
  const json request = call("GET", "/requests/" + kept["requestId"].get<std::string>()).data();
  EXPECT_EQ(request["source"], "EMAIL");
  EXPECT_EQ(request["attachmentsCount"], 2);
  // The forwarding prefix is cut from the subject: "TR: Porte" becomes "Porte". Each kept message
  // has this subject, so the order of the list does not matter.
  EXPECT_EQ(call("GET", "/requests").data()["requests"][0]["summary"], "Porte");
  call("POST", "/requests/inbound/revoke", json::object());
  // The daily number is used up, yet the answer is the unknown address: that check comes first.
  EXPECT_EQ(deliver(address, "owner@requests.fr")["reason"], "ADRESSE_INCONNUE");
}

// Tries the same calls as the owner of another company and as a field user of the same one.
TEST_F(Requests, OwnerOnlyAndCompanyIsolation) {
  const std::string id = paste("Bonjour, 2 porte chêne svp.");
  const std::string other = service_.new_owner("other@requests.fr", "Autre");
  const auto [user_id, field] = service_.new_field_user(owner_, "Karim");
  for (const auto& [method, path] :
       std::vector<std::pair<std::string, std::string>>{{"GET", "/requests/" + id},
                                                        {"POST", "/requests/" + id + "/open"},
                                                        {"POST", "/requests/" + id + "/ignore"},
                                                        {"GET", "/requests/" + id + "/reply"},
                                                        {"POST", "/requests/" + id + "/client"}}) {
    // A GET goes without a body. Both branches are spelled as optionals because the conditional
    // needs one common type.
    const std::optional<json> body = method == "GET" ? std::nullopt : std::optional<json>(json::object());
    // Another company gets 404, as if the request did not exist; a colleague without the owner's
    // rights gets 403.
    EXPECT_EQ(service_.call(method, path, body, other).status, 404) << path;
    EXPECT_EQ(service_.call(method, path, body, field).status, 403) << path;
  }
  EXPECT_EQ(service_.call("GET", "/requests", std::nullopt, other).data()["requests"].size(), 0u);
  EXPECT_EQ(service_.call("GET", "/requests/count", std::nullopt, field).status, 403);
  // Still NOUVELLE: none of the refused open or ignore calls has moved the status.
  EXPECT_EQ(call("GET", "/requests/" + id).data()["status"], "NOUVELLE");
}

// The request is tied to the client created from it, and that tie is what lets anonymising the
// client reach the request.
TEST_F(Requests, AnonymisingAClientErasesItsRequests) {
  const std::string id = paste("Bonjour, 2 porte chêne svp.");
  read(id);
  confirm(
      id,
      {{"name", "Julie Martin"}, {"email", "julie@exemple.fr"}, {"phone", nullptr}, {"address", nullptr}});
  const std::string client = call("POST", "/requests/" + id + "/client", json::object()).data()["clientId"];
  // The client is archived before it is anonymised; both steps must succeed for the last check to
  // mean anything.
  ASSERT_EQ(call("POST", "/clients/" + client + "/archive", json::object()).status / 100, 2);
  const Answer anonymized = call("POST", "/clients/" + client + "/anonymize", json::object());
  ASSERT_EQ(anonymized.status / 100, 2) << anonymized.body;
  // The request is gone as a whole, not just emptied of its contact, since its text may hold
  // personal details too.
  EXPECT_EQ(call("GET", "/requests/" + id).status, 404);
}

// Runs without the fixture, on a service started with the demo data, so the counts below change
// whenever that data does.
TEST(RequestsDemo, TheDemoCompanyHasItsRequests) {
  TestService service("demo");
  const std::string owner = service.sign_in("demo@ardoxa.test");
  const json active = service.call("GET", "/requests?etat=actives", std::nullopt, owner).data()["requests"];
  const json ignored = service.call("GET", "/requests?etat=ignorees", std::nullopt, owner).data()["requests"];
  EXPECT_EQ(active.size(), 7u);
  EXPECT_EQ(ignored.size(), 1u);
  // Collects values from four fields into one set. The check proves that each value occurs
  // somewhere among the active requests, not how often or in which one.
  std::set<std::string> seen;
  for (const json& request : active) {
    seen.insert(request["source"].get<std::string>());
    seen.insert(request["readingState"].get<std::string>());
    seen.insert(request["status"].get<std::string>());
    // The light is null for some requests, such as spam, and get<std::string>() would throw on it.
    if (request["light"].is_string()) seen.insert(request["light"].get<std::string>());
  }
  for (const char* expected : {"LIEN", "EMAIL", "COLLE", "VERT", "ORANGE", "ROUGE", "A_LIRE_VOUS_MEME",
                               "INDESIRABLE", "TRAITEE", "NOUVELLE"}) {
    EXPECT_TRUE(seen.contains(expected)) << expected;
  }
  EXPECT_EQ(service.call("GET", "/requests/link", std::nullopt, owner).data()["active"], true);
  EXPECT_EQ(service.call("GET", "/requests/inbound", std::nullopt, owner).data()["senders"].size(), 1u);
}

}  // namespace
}  // namespace ardoxa::testing
