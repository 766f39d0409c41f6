// Prepared actions: the payload checked per kind, the digest bound to the
// content, the state machine and its codes, the hold on the development
// clock, the executor (once, never twice, failures armed), the deposit link,
// company isolation and refused bodies that change nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "clock/iso_time.h"
#include "crypto/digest.h"
#include "domains/actions/actions_engine.h"
#include "http/api_error.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

using std::chrono::seconds;

// Serves as quote, invoice, document, request, folder and piece id alike: the checks under test
// look at the payload, and no such records are created here.
const char* const kQuote = "0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f";
// Lowercase on purpose of the check: the same digits in capitals are refused with
// EMPREINTE_INVALIDE in the payload table.
const char* const kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

json email_payload(const std::string& subject = "Votre devis") {
  return {{"to", "Jean@Exemple.fr "},
          {"toName", "Jean Dupont"},
          {"subject", subject},
          {"text", "Bonjour,\n\tMerci."}};
}

// Works on its own copy, so a shared base payload stays as it was. Members are replaced whole and
// not merged: changing one field of a nested object takes an inner call on that object. A null
// value sets the member to null, it does not remove it.
json with(json payload, const json& more) {
  for (const auto& [key, value] : more.items()) payload[key] = value;
  return payload;
}

// The text holds the marker [lien du dossier] exactly once, since none or two are refused with
// LIEN_MANQUANT. There is no step member, which is accepted too. The linkId is the same in each
// call, so actions prepared from this payload share one link id.
json depot_payload() {
  return with(email_payload("Vos pièces"), {{"text", "Déposez vos pièces ici : [lien du dossier]"},
                                            {"folderId", kQuote},
                                            {"linkId", "5b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f"},
                                            {"variant", "LIEN"},
                                            {"pieceIds", {"6b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f"}}});
}

// GoogleTest builds a new fixture object for each test, so each one runs against its own
// TestService with one owner. Actions are prepared directly through the engine, then read and
// operated on through HTTP calls as that owner.
class Actions : public ::testing::Test {
protected:
  void SetUp() override {
    owner_ = service_.new_owner("owner@actions.fr", "Menuiserie Test");
    // The engine calls below bypass the request layer, so they need the organization id that a
    // request would otherwise be tied to the owner by.
    organization_ = service_.call("GET", "/me", std::nullopt, owner_).data()["organization"]["id"];
  }

  // Prepares inside one write on the service's database and with the service's own clock, which
  // advance() moves. An ApiError raised by a payload check reaches the caller, as the payload
  // table relies on.
  actions::Action prepare(const std::string& kind, const json& payload,
                          const std::optional<actions::DepositLink>& link = std::nullopt) {
    return service_.app().database().write([&](Connection& db) {
      return actions::prepare(db, organization_, kind, payload, service_.app().clock().now(), link);
    });
  }

  json read(const std::string& id) {
    return service_.call("GET", "/actions/" + id, std::nullopt, owner_).data();
  }

  // The default body is an empty object, which is what cancel, reject and prepare-again take; an
  // additional member gets CHAMP_INCONNU.
  Answer post(const std::string& id, const std::string& what, const json& body = json::object()) {
    return service_.call("POST", "/actions/" + id + "/" + what, body, owner_);
  }

  // The digest is passed separately from the id so that a test can also approve with an outdated
  // one.
  Answer approve(const std::string& id, const std::string& digest) {
    return post(id, "approve", {{"payloadSha256", digest}});
  }

  // Waits (at most 10 s) for the executor to bring the action to `status`.
  json wait_for(const std::string& id, const std::string& status) {
    json action;
    for (int i = 0; i < 200; ++i) {
      action = read(id);
      if (action["status"] == status) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // After the last try the record is returned whatever its status, so callers still have to
    // assert the status themselves.
    return action;
  }

  // Moves the service's clock, not real time. Due times and link expiry follow it, but the
  // executor works in its own thread of control, so a test still has to wait for the result with
  // wait_for().
  void advance(long long by) { service_.call("POST", "/dev/clock", json{{"advanceSeconds", by}}); }

  // Lists the messages without naming a user, so a test that counts them empties the mailbox
  // first.
  json mailbox() { return service_.call("GET", "/dev/mailbox").data()["messages"]; }

  TestService service_;
  std::string owner_;
  std::string organization_;
};

// One row of the table: a payload and the error code it must give. An unexpected refusal of an
// accepted row also fails, because its code is compared with the empty string.
struct PayloadCase {
  const char* what;
  std::string kind;
  json payload;
  std::string refused;  // empty: accepted
};

TEST_F(Actions, PayloadsAreCheckedPerKind) {
  const json quote = with(email_payload(), {{"quoteId", kQuote},
                                            {"quoteNumber", "D-2026-0001"},
                                            {"pdfSha256", kDigest},
                                            {"totalTtcCents", 123456}});
  // A credit note goes out as an invoice e-mail with an A- number and a negative total. Its
  // five-digit sequence, 00012, is accepted, while a quote number with three digits is not.
  const json invoice = with(email_payload(), {{"invoiceId", kQuote},
                                              {"invoiceNumber", "A-2026-00012"},
                                              {"pdfSha256", kDigest},
                                              {"totalTtcCents", -5000}});
  // A balance of one cent is still enough for a reminder; the table refuses 0. Step 2 is accepted
  // and step 4 refused.
  const json reminder = with(email_payload(), {{"invoiceId", kQuote},
                                               {"invoiceNumber", "F-2026-0007"},
                                               {"step", 2},
                                               {"pdfSha256", kDigest},
                                               {"balanceCents", 1},
                                               {"dueOn", "2026-03-31"}});
  const json document =
      with(email_payload(),
           {{"documentId", kQuote}, {"seq", 1}, {"sha256", kDigest}, {"fileName", "Contrat signé.pdf"}});
  // The local times, 09:00 to 10:30, are one hour ahead of the UTC instants, 08:00 to 09:30. The
  // refused slot ending at 07:00Z therefore ends an hour before its start.
  const json reply = with(email_payload(), {{"requestId", kQuote},
                                            {"slot",
                                             {{"date", "2026-03-02"},
                                              {"debut", "09:00"},
                                              {"fin", "10:30"},
                                              {"startsAt", "2026-03-02T08:00:00Z"},
                                              {"endsAt", "2026-03-02T09:30:00Z"}}}});
  // The eight rows with an empty code must be stored; the others must be refused. Nearly all
  // refused rows start from an accepted payload and alter a single member, so the code can be
  // traced to that member. The long address has 250 + 5 = 255 characters. Slot rows rebuild the
  // slot from the valid one, because with() would otherwise drop its remaining members.
  const std::vector<PayloadCase> cases = {
      {"a plain e-mail", "EMAIL", email_payload(), ""},
      {"no recipient's name", "EMAIL", with(email_payload(), {{"toName", nullptr}}), ""},
      {"a quote e-mail", "QUOTE_EMAIL", quote, ""},
      {"a credit note e-mail", "INVOICE_EMAIL", invoice, ""},
      {"a reminder", "INVOICE_REMINDER", reminder, ""},
      {"a document e-mail", "DOCUMENT_EMAIL", document, ""},
      {"a request reply with a slot", "REQUEST_REPLY", reply, ""},
      {"a request reply without slot", "REQUEST_REPLY", with(reply, {{"slot", nullptr}}), ""},
      {"not an address", "EMAIL", with(email_payload(), {{"to", "jean@"}}), "DESTINATAIRE_INVALIDE"},
      {"an address too long", "EMAIL", with(email_payload(), {{"to", std::string(250, 'a') + "@b.fr"}}),
       "DESTINATAIRE_INVALIDE"},
      {"an empty name", "EMAIL", with(email_payload(), {{"toName", " "}}), "NOM_DESTINATAIRE_INVALIDE"},
      {"a name of 101 characters", "EMAIL", with(email_payload(), {{"toName", std::string(101, 'n')}}),
       "NOM_DESTINATAIRE_INVALIDE"},
      {"a line break in the subject", "EMAIL", email_payload("Votre\ndevis"), "OBJET_INVALIDE"},
      {"a subject of 201 characters", "EMAIL", email_payload(std::string(201, 's')), "OBJET_INVALIDE"},
      {"a blank text", "EMAIL", with(email_payload(), {{"text", " \n\t"}}), "TEXTE_INVALIDE"},
      {"a CR in the text", "EMAIL", with(email_payload(), {{"text", "a\r\nb"}}), "TEXTE_INVALIDE"},
      {"a text of 20 001 characters", "EMAIL", with(email_payload(), {{"text", std::string(20001, 't')}}),
       "TEXTE_INVALIDE"},
      {"no subject", "EMAIL", json{{"to", "a@b.fr"}, {"text", "x"}}, "CHAMP_MANQUANT"},
      {"a member of another kind", "EMAIL", with(email_payload(), {{"quoteId", kQuote}}), "CHAMP_INCONNU"},
      {"a quote number of 3 digits", "QUOTE_EMAIL", with(quote, {{"quoteNumber", "D-2026-001"}}),
       "NUMERO_INVALIDE"},
      {"an invoice number for a quote", "QUOTE_EMAIL", with(quote, {{"quoteNumber", "F-2026-0001"}}),
       "NUMERO_INVALIDE"},
      {"a digest in capitals", "QUOTE_EMAIL",
       with(quote, {{"pdfSha256", "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"}}),
       "EMPREINTE_INVALIDE"},
      {"a total as text", "QUOTE_EMAIL", with(quote, {{"totalTtcCents", "1"}}), "TYPE_INVALIDE"},
      {"a reminder of a credit note", "INVOICE_REMINDER", with(reminder, {{"invoiceNumber", "A-2026-0007"}}),
       "NUMERO_INVALIDE"},
      {"a fourth reminder", "INVOICE_REMINDER", with(reminder, {{"step", 4}}), "ETAPE_INVALIDE"},
      {"nothing left to pay", "INVOICE_REMINDER", with(reminder, {{"balanceCents", 0}}), "MONTANT_INVALIDE"},
      {"a due date that does not exist", "INVOICE_REMINDER", with(reminder, {{"dueOn", "2026-02-30"}}),
       "DATE_INVALIDE"},
      {"a file name with a slash", "DOCUMENT_EMAIL", with(document, {{"fileName", "a/b.pdf"}}),
       "NOM_FICHIER_INVALIDE"},
      {"a file name that is not a PDF", "DOCUMENT_EMAIL", with(document, {{"fileName", "contrat.doc"}}),
       "NOM_FICHIER_INVALIDE"},
      {"a deposit text without the marker", "DEPOT_EMAIL", with(depot_payload(), {{"text", "Déposez ici."}}),
       "LIEN_MANQUANT"},
      {"the marker twice", "DEPOT_EMAIL",
       with(depot_payload(), {{"text", "[lien du dossier] et [lien du dossier]"}}), "LIEN_MANQUANT"},
      {"no piece", "DEPOT_EMAIL", with(depot_payload(), {{"pieceIds", json::array()}}), "PIECES_INVALIDES"},
      {"31 pieces", "DEPOT_EMAIL",
       with(depot_payload(), {{"pieceIds", json(std::vector<std::string>(31, kQuote))}}), "PIECES_INVALIDES"},
      {"another variant", "DEPOT_EMAIL", with(depot_payload(), {{"variant", "RAPPEL"}}), "VARIANTE_INVALIDE"},
      {"a third deposit reminder", "DEPOT_EMAIL", with(depot_payload(), {{"step", 3}}), "ETAPE_INVALIDE"},
      {"a slot of one day given as 1", "REQUEST_REPLY",
       with(reply, {{"slot", with(reply["slot"], {{"jours", 1}})}}), "CRENEAU_INVALIDE"},
      {"a slot ending before it starts", "REQUEST_REPLY",
       with(reply, {{"slot", with(reply["slot"], {{"endsAt", "2026-03-02T07:00:00Z"}})}}),
       "CRENEAU_INVALIDE"},
  };
  // Given to each row, whatever its kind, and valid for an hour on the service's clock, so expiry
  // plays no part in the results.
  const actions::DepositLink link{"https://depot.ardoxa.test/l/abc",
                                  service_.app().clock().now() + seconds(3600)};
  for (const PayloadCase& c : cases) {
    // The expectations do not abort, so one wrong row still lets the rest run. A row that should
    // have been refused fails at the first check after prepare() returns.
    try {
      const actions::Action action = prepare(c.kind, c.payload, link);
      EXPECT_TRUE(c.refused.empty()) << c.what << ": accepted";
      EXPECT_EQ(action.status, "PENDING_APPROVAL") << c.what;
      EXPECT_EQ(action.payload["to"], "jean@exemple.fr") << c.what << ": the address is cleaned";
    } catch (const ApiError& error) {
      EXPECT_EQ(error.code(), c.refused) << c.what;
      EXPECT_EQ(error.status(), 400) << c.what;
    }
  }
  const json listed = service_.call("GET", "/actions", std::nullopt, owner_).data();
  // Refused payloads throw inside the write, so just the eight accepted rows may show up in the
  // list.
  EXPECT_EQ(listed["toApprove"].size(), 8u) << "only the accepted payloads were stored";
}

TEST_F(Actions, TheDigestIsTheCanonicalFormOfThePayload) {
  const actions::Action action = prepare("EMAIL", email_payload());
  const json record = read(action.id);
  // Sorted members, no white space, UTF-8 text, escaped control characters.
  const std::string canonical =
      R"({"subject":"Votre devis","text":"Bonjour,\n\tMerci.","to":"jean@exemple.fr","toName":"Jean Dupont"})";
  // In the raw string \n and \t are two characters each, the JSON escapes, so the hash covers the
  // escaped form. The address in it is already the cleaned one: the digest is taken after
  // cleaning, and hashing the payload as submitted would give another value.
  EXPECT_EQ(record["payloadSha256"], sha256_hex(canonical));
  EXPECT_EQ(record["payload"], json::parse(canonical));
  // No run time exists before approval and no outcome before a failed execution; both are null in
  // a new record.
  EXPECT_EQ(record["executeAt"], nullptr);
  EXPECT_EQ(record["outcome"], nullptr);
  EXPECT_TRUE(record["createdAt"].get<std::string>().ends_with("Z"));
  EXPECT_FALSE(record.contains("linkUrl")) << "only a deposit e-mail carries its link";
}

// Follows one action through a valid adjustment, an approval with the outdated digest and a series
// of invalid adjustments. The final approval with the second digest proves that none of the
// refusals altered the content or the status.
TEST_F(Actions, AdjustingChangesTheDigestAndARefusedAdjustmentChangesNothing) {
  const actions::Action action = prepare("EMAIL", email_payload());
  const std::string first = action.payload_sha256;
  // The double space and the trailing space must survive: the address is cleaned, the subject and
  // the text are not.
  const std::string subject = "Votre devis  corrigé ";
  const std::string text = "Bonjour,\n\n\tLe devis corrigé est prêt.\n";
  const Answer adjusted =
      service_.call("PUT", "/actions/" + action.id, json{{"subject", subject}, {"text", text}}, owner_);
  ASSERT_EQ(adjusted.status, 200) << adjusted.body;
  json record = read(action.id);
  EXPECT_EQ(record["payload"]["subject"], subject) << "kept exactly as sent";
  EXPECT_EQ(record["payload"]["text"], text);
  EXPECT_NE(record["payloadSha256"], first);
  // The answer to the adjustment carries the new digest, so a client can approve without reading
  // the action again.
  EXPECT_EQ(adjusted.data()["payloadSha256"], record["payloadSha256"]);
  const std::string second = record["payloadSha256"];

  // An approval counts for the content the digest was computed from. The action stays pending, as
  // the later approval needs.
  EXPECT_EQ(approve(action.id, first).error(), "CONTENU_MODIFIE") << "the old digest no longer approves";

  // In order: a line break in the subject, a blank subject, a CR in the text, a blank text, a
  // member that may not be adjusted, and a missing text. The recipient cannot be changed this way.
  for (const json& body : {json{{"subject", "a\nb"}, {"text", "x"}}, json{{"subject", " "}, {"text", "x"}},
                           json{{"subject", "a"}, {"text", "x\ry"}}, json{{"subject", "a"}, {"text", "\n"}},
                           json{{"subject", "a"}, {"text", "x"}, {"to", "b@c.fr"}}, json{{"subject", "a"}}}) {
    EXPECT_EQ(service_.call("PUT", "/actions/" + action.id, body, owner_).status, 400) << body.dump();
  }
  record = read(action.id);
  EXPECT_EQ(record["payloadSha256"], second);
  EXPECT_EQ(record["payload"]["text"], text);
  EXPECT_EQ(approve(action.id, second).status, 200);
}

// The action is still pending when it is adjusted, so the 409 comes from its kind and not from its
// status. The same request on a pending EMAIL action is accepted.
TEST_F(Actions, OnlyMessagesTheReviewAdjustsCanBeAdjusted) {
  const actions::Action quote = prepare("QUOTE_EMAIL", with(email_payload(), {{"quoteId", kQuote},
                                                                              {"quoteNumber", "D-2026-0001"},
                                                                              {"pdfSha256", kDigest},
                                                                              {"totalTtcCents", 100}}));
  const Answer answer =
      service_.call("PUT", "/actions/" + quote.id, json{{"subject", "a"}, {"text", "b"}}, owner_);
  EXPECT_EQ(answer.status, 409);
  EXPECT_EQ(answer.error(), "NON_MODIFIABLE");
  EXPECT_EQ(read(quote.id)["payloadSha256"], quote.payload_sha256);
}

// The expected code is empty for a success, where the answer has no error to report.
struct StatusCase {
  std::string status;  // the action's status before the operation
  std::string operation;
  int answer;
  std::string code;
  std::string after;  // the status afterwards
};

TEST_F(Actions, EachOperationAnswersByStatus) {
  // Cancelling a pending action succeeds and changes nothing, so a repeated cancel does no harm.
  // From EXECUTING on, cancel answers TROP_TARD, but a rejected action answers DEJA_TRAITEE.
  // Preparing a failed action again leaves that action FAILED, since the new attempt is a separate
  // action.
  const std::vector<StatusCase> cases = {
      {"PENDING_APPROVAL", "approve", 200, "", "APPROVED"},
      {"PENDING_APPROVAL", "reject", 204, "", "REJECTED"},
      {"PENDING_APPROVAL", "cancel", 204, "", "PENDING_APPROVAL"},
      {"PENDING_APPROVAL", "adjust", 200, "", "PENDING_APPROVAL"},
      {"PENDING_APPROVAL", "prepare-again", 409, "NON_REPREPARABLE", "PENDING_APPROVAL"},
      {"APPROVED", "approve", 409, "DEJA_TRAITEE", "APPROVED"},
      {"APPROVED", "reject", 409, "DEJA_TRAITEE", "APPROVED"},
      {"APPROVED", "cancel", 204, "", "PENDING_APPROVAL"},
      {"APPROVED", "adjust", 409, "DEJA_TRAITEE", "APPROVED"},
      {"EXECUTING", "cancel", 409, "TROP_TARD", "EXECUTING"},
      {"EXECUTING", "approve", 409, "DEJA_TRAITEE", "EXECUTING"},
      {"DONE", "cancel", 409, "TROP_TARD", "DONE"},
      {"DONE", "reject", 409, "DEJA_TRAITEE", "DONE"},
      {"DONE", "prepare-again", 409, "NON_REPREPARABLE", "DONE"},
      {"FAILED", "cancel", 409, "TROP_TARD", "FAILED"},
      {"FAILED", "adjust", 409, "DEJA_TRAITEE", "FAILED"},
      {"FAILED", "prepare-again", 200, "", "FAILED"},
      {"REJECTED", "approve", 409, "DEJA_TRAITEE", "REJECTED"},
      {"REJECTED", "cancel", 409, "DEJA_TRAITEE", "REJECTED"},
      {"REJECTED", "reject", 409, "DEJA_TRAITEE", "REJECTED"},
  };
  for (const StatusCase& c : cases) {
    // Each row gets its own action, so the outcome of one operation cannot influence the next row.
    const actions::Action action = prepare("EMAIL", email_payload());
    // The status is set in the store, far from its run time, so the executor leaves it.
    service_.app().database().write([&](Connection& db) {
      // The first three parameters are all the status, the fourth is the id. Pending and rejected
      // rows get no run time, the others one in 2999. The last CASE has no ELSE, so the outcome is
      // NULL except for FAILED, which gets REFUSE.
      db.prepare(
            "UPDATE actions SET status = ?, execute_at = CASE WHEN ? IN ('PENDING_APPROVAL', 'REJECTED') "
            "THEN NULL "
            "ELSE '2999-01-01T00:00:00.000Z' END, outcome = CASE WHEN ? = 'FAILED' THEN 'REFUSE' END WHERE "
            "id = ?")
          .bind_all(c.status, c.status, c.status, action.id)
          .run();
    });
    Answer answer;
    // Approval uses the current digest and adjustment a valid body, so the status alone decides
    // the answer. Adjusting is a PUT on the action itself, the other operations are POSTs below
    // it.
    if (c.operation == "approve")
      answer = approve(action.id, action.payload_sha256);
    else if (c.operation == "adjust")
      answer = service_.call("PUT", "/actions/" + action.id, json{{"subject", "Objet"}, {"text", "Texte"}},
                             owner_);
    else
      answer = post(action.id, c.operation);
    const std::string what = c.status + " × " + c.operation;
    EXPECT_EQ(answer.status, c.answer) << what << ": " << answer.body;
    EXPECT_EQ(answer.error(), c.code) << what;
    const json after = read(action.id);
    EXPECT_EQ(after["status"], c.after) << what;
    // Matters most for APPROVED × cancel: the row starts with a run time in 2999, and the cancel
    // has to clear it, or a pending action would keep a time to run.
    if (c.after == "PENDING_APPROVAL") {
      EXPECT_EQ(after["executeAt"], nullptr) << what;
    }
  }
}

// Approves, cancels during the hold, approves again and lets the action run. The mailbox is
// checked after the cancel and twice after the send, so both a send despite the cancel and a
// second send would show.
TEST_F(Actions, AnApprovedActionIsHeldThenSentOnceAndCannotBeCancelledAfterwards) {
  const actions::Action action = prepare("EMAIL", email_payload());
  // Messages from the setup would otherwise spoil the counts below.
  service_.call("DELETE", "/dev/mailbox");
  const Answer approved = approve(action.id, action.payload_sha256);
  ASSERT_EQ(approved.status, 200) << approved.body;
  const auto execute_at = parse_iso_utc(approved.data()["executeAt"].get<std::string>());
  ASSERT_TRUE(execute_at);
  // The clock is read after the approval, so the difference can only be a little smaller than the
  // hold itself, never larger.
  EXPECT_GE(*execute_at - service_.app().clock().now(), seconds(5))
      << "held at least the client's five seconds";

  advance(4);
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // the executor looks at least once
  EXPECT_EQ(read(action.id)["status"], "APPROVED");
  EXPECT_EQ(post(action.id, "cancel").status, 204) << "cancelled before it ran";
  // A cancel returns the action to pending, unlike a reject, so it can be approved again with the
  // same digest because the content has not changed.
  EXPECT_EQ(read(action.id)["status"], "PENDING_APPROVAL");
  EXPECT_TRUE(mailbox().empty());

  ASSERT_EQ(approve(action.id, action.payload_sha256).status, 200) << "approved again after the cancel";
  // Eleven seconds take the clock past the hold that started with the second approval; the first
  // run time was dropped by the cancel.
  advance(11);
  const json done = wait_for(action.id, "DONE");
  // Stops the test here when the send did not happen, since the checks below index into the
  // mailbox.
  ASSERT_EQ(done["status"], "DONE");
  const json messages = mailbox();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["to"], "jean@exemple.fr");
  EXPECT_EQ(messages[0]["toName"], "Jean Dupont");
  EXPECT_EQ(messages[0]["subject"], "Votre devis");
  EXPECT_EQ(messages[0]["text"], "Bonjour,\n\tMerci.");
  EXPECT_EQ(post(action.id, "cancel").error(), "TROP_TARD");
  // Gives the executor time for another look, at which a finished action must not be picked up
  // again.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(mailbox().size(), 1u) << "sent once";
}

// Four threads approve the same action with the same valid digest. One must get 200 and the other
// three DEJA_TRAITEE; a different answer is counted nowhere, so the sum of 1 + 3 also catches it.
// Five rounds give a race more chances to appear.
TEST_F(Actions, OfTwoParallelApprovalsOneWins) {
  for (int round = 0; round < 5; ++round) {
    const actions::Action action = prepare("EMAIL", email_payload());
    // Atomic because the threads increment both counters at the same time.
    std::atomic<int> won{0};
    std::atomic<int> already{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
      threads.emplace_back([&] {
        const Answer answer = approve(action.id, action.payload_sha256);
        if (answer.status == 200)
          ++won;
        else if (answer.error() == "DEJA_TRAITEE")
          ++already;
      });
    }
    // The lambdas hold references to the action and the counters, so the threads must end before
    // the counters are read and before the round's variables go away.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(won.load(), 1);
    EXPECT_EQ(already.load(), 3);
  }
}

TEST_F(Actions, AnActionLeftExecutingByAStopIsNeverSentTwice) {
  const actions::Action action = prepare("EMAIL", email_payload());
  service_.app().database().write([&](Connection& db) {
    // Puts the action in the state a stop in the middle of a send leaves behind. The run time is
    // long past, so being due must not be enough to send it.
    db.prepare(
          "UPDATE actions SET status = 'EXECUTING', execute_at = '2000-01-01T00:00:00.000Z' WHERE id = ?")
        .bind(1, action.id)
        .run();
  });
  // The data has to outlive the restart, as must the owner's access, since the next read uses
  // both.
  service_.restart();
  const json record = read(action.id);
  EXPECT_EQ(record["status"], "FAILED");
  // After a stop during execution nobody can tell whether the message left, so the start records
  // an uncertain failure instead of trying again. It appears in the failed list, where the owner
  // can decide to prepare it again.
  EXPECT_EQ(record["outcome"], "INCERTAIN");
  EXPECT_TRUE(mailbox().empty());
  const json lists = service_.call("GET", "/actions", std::nullopt, owner_).data();
  ASSERT_EQ(lists["failed"].size(), 1u);
  EXPECT_EQ(lists["failed"][0]["id"], action.id);
}

// The counterpart of the test above: APPROVED means that sending has not begun, so an overdue
// action may still run after a restart, whereas an EXECUTING one may not.
TEST_F(Actions, OverdueApprovedActionsRunAtStart) {
  const actions::Action action = prepare("EMAIL", email_payload());
  ASSERT_EQ(approve(action.id, action.payload_sha256).status, 200);
  // Moves the run time into the past directly in the store, so the clock needs no advance.
  service_.app().database().write([&](Connection& db) {
    db.prepare("UPDATE actions SET execute_at = '2000-01-01T00:00:00.000Z' WHERE id = ?")
        .bind(1, action.id)
        .run();
  });
  service_.restart();
  EXPECT_EQ(wait_for(action.id, "DONE")["status"], "DONE");
}

// Each round arms one failure, lets an approved e-mail run into it and prepares the failed action
// again. The mailbox stays empty for all three outcomes, INCERTAIN included.
TEST_F(Actions, ArmedSendFailuresEndFailedWithNothingSentAndAFailedEmailIsPreparedAgain) {
  for (const std::string outcome : {"REFUSE", "ERREUR", "INCERTAIN"}) {
    service_.call("DELETE", "/dev/mailbox");
    ASSERT_EQ(service_.call("POST", "/dev/send-failure", json{{"outcome", outcome}}).status, 204);
    // The outcome doubles as the subject, so the three payloads differ from each other.
    const actions::Action action = prepare("EMAIL", email_payload(outcome));
    ASSERT_EQ(approve(action.id, action.payload_sha256).status, 200);
    advance(11);
    const json failed = wait_for(action.id, "FAILED");
    EXPECT_EQ(failed["outcome"], outcome);
    EXPECT_TRUE(mailbox().empty()) << outcome;

    const Answer again = post(action.id, "prepare-again");
    ASSERT_EQ(again.status, 200) << again.body;
    // The answer names a new action, pending and with an equal payload but its own id. It needs a
    // fresh approval before anything is sent.
    const json fresh = read(again.data()["id"]);
    EXPECT_EQ(fresh["status"], "PENDING_APPROVAL");
    EXPECT_EQ(fresh["payload"], failed["payload"]);
    // A failed action can be prepared again once. A second request is refused, so one failure
    // cannot lead to two e-mails waiting for approval.
    EXPECT_EQ(post(action.id, "prepare-again").error(), "DEJA_TRAITEE");
  }
  const json lists = service_.call("GET", "/actions", std::nullopt, owner_).data();
  EXPECT_TRUE(lists["failed"].empty()) << "prepared again, they leave the failed list";
  // One new pending action per round, three in total; the failed originals are no longer listed.
  EXPECT_EQ(lists["toApprove"].size(), 3u);
  // An armed failure is used up by the send it hits. If it stayed armed, it would also strike the
  // next send.
  EXPECT_EQ(service_.call("GET", "/dev/send-failure").data()["failure"], nullptr) << "one send each";
}

TEST_F(Actions, ADepositEmailCarriesItsLinkUntilItIsNoLongerValid) {
  // All three expiry times count from this instant, so later advances bring them closer: 3600 s
  // and 30 s for the first two links, 86400 s for the last.
  const TimePoint now = service_.app().clock().now();
  const actions::Action valid = prepare("DEPOT_EMAIL", depot_payload(),
                                        actions::DepositLink{"https://d.test/l/1", now + seconds(3600)});
  const actions::Action expiring =
      prepare("DEPOT_EMAIL", depot_payload(), actions::DepositLink{"https://d.test/l/2", now + seconds(30)});
  EXPECT_EQ(read(valid.id)["linkUrl"], "https://d.test/l/1");

  // After 60 s the second link is 30 s past its end, while the first has nearly an hour left.
  advance(60);
  EXPECT_EQ(read(expiring.id)["linkUrl"], nullptr);
  // The digest is right and the text below has its marker, so the refusals are due to the link
  // alone. Neither approving nor adjusting works with an expired link, and the action stays
  // pending.
  EXPECT_EQ(approve(expiring.id, expiring.payload_sha256).error(), "LIEN_EXPIRE");
  EXPECT_EQ(service_
                .call("PUT", "/actions/" + expiring.id, json{{"subject", "a"}, {"text", "[lien du dossier]"}},
                      owner_)
                .error(),
            "LIEN_EXPIRE");
  EXPECT_EQ(read(expiring.id)["status"], "PENDING_APPROVAL");

  // An adjusted text must keep the marker, or the message would have no place for the link. The
  // refusal leaves the original text and digest in place, which the approval below uses.
  EXPECT_EQ(
      service_.call("PUT", "/actions/" + valid.id, json{{"subject", "a"}, {"text", "sans repère"}}, owner_)
          .error(),
      "LIEN_MANQUANT");
  service_.call("DELETE", "/dev/mailbox");
  ASSERT_EQ(approve(valid.id, valid.payload_sha256).status, 200);
  advance(11);
  ASSERT_EQ(wait_for(valid.id, "DONE")["status"], "DONE");
  // On sending, the marker gives way to the URL. The text the owner approves shows the marker, and
  // the address itself is kept outside the payload's text.
  EXPECT_EQ(mailbox()[0]["text"], "Déposez vos pièces ici : https://d.test/l/1");

  // This link would last a day from the start of the test, so its refusal can only come from the
  // invalidation and not from the clock.
  const actions::Action revoked = prepare("DEPOT_EMAIL", depot_payload(),
                                          actions::DepositLink{"https://d.test/l/3", now + seconds(86400)});
  // Invalidation goes by link id within the organization, not by action. A revoked link then gives
  // the same code as an expired one.
  service_.app().database().write(
      [&](Connection& db) { actions::invalidate_link(db, organization_, depot_payload()["linkId"]); });
  EXPECT_EQ(approve(revoked.id, revoked.payload_sha256).error(), "LIEN_EXPIRE");
}

// Sends each request as another company's owner, as a field user of the same company and, with an
// unknown id, as the rightful owner. The final read confirms that not even the approve and reject
// calls had an effect.
TEST_F(Actions, AnotherCompanysActionsAndFieldUsersGetNothing) {
  const actions::Action action = prepare("EMAIL", email_payload());
  const std::string other = service_.new_owner("other@actions.fr", "Autre");
  const auto [member, field] = service_.new_field_user(owner_, "Karim");
  // Has the form of an id but belongs to no action, so the answer depends on the lookup and not on
  // the format.
  const std::string unknown = "0b7c2f4e-3a1d-4c5e-9f60-000000000000";
  struct Call {
    std::string method, path;
    std::optional<json> body;
  };
  // The bodies are well formed, so a refusal is due to the caller or the id and not to the
  // content.
  const std::vector<Call> calls = {
      {"GET", "/actions/" + action.id, std::nullopt},
      {"POST", "/actions/" + action.id + "/approve", json{{"payloadSha256", action.payload_sha256}}},
      {"POST", "/actions/" + action.id + "/cancel", json::object()},
      {"POST", "/actions/" + action.id + "/reject", json::object()},
      {"PUT", "/actions/" + action.id, json{{"subject", "a"}, {"text", "b"}}},
      {"POST", "/actions/" + action.id + "/prepare-again", json::object()},
  };
  for (const Call& call : calls) {
    const Answer foreign = service_.call(call.method, call.path, call.body, other);
    EXPECT_EQ(foreign.status, 404) << call.path;
    // Another company's action gives the same code as an unknown id, so the answer does not reveal
    // that the action exists. The field user belongs to the company and gets 403 instead.
    EXPECT_EQ(foreign.error(), "INTROUVABLE") << call.path;
    const Answer field_user = service_.call(call.method, call.path, call.body, field);
    EXPECT_EQ(field_user.status, 403) << call.path;
    EXPECT_EQ(field_user.error(), "RESERVE_AU_RESPONSABLE") << call.path;
    std::string unknown_path = call.path;
    // Swaps the id inside the path and keeps the operation after it, so the same list covers
    // unknown ids as well.
    unknown_path.replace(unknown_path.find(action.id), action.id.size(), unknown);
    EXPECT_EQ(service_.call(call.method, unknown_path, call.body, owner_).error(), "INTROUVABLE")
        << call.path;
  }
  EXPECT_TRUE(service_.call("GET", "/actions", std::nullopt, other).data()["toApprove"].empty());
  EXPECT_EQ(service_.call("GET", "/actions", std::nullopt, field).status, 403);
  const json record = read(action.id);
  EXPECT_EQ(record["status"], "PENDING_APPROVAL");
  EXPECT_EQ(record["payloadSha256"], action.payload_sha256);
}

TEST_F(Actions, RefusedBodiesAreRefusedAndChangeNothing) {
  const actions::Action action = prepare("EMAIL", email_payload());
  // The body is raw text rather than a json value, because some cases are not valid JSON and could
  // not be built otherwise.
  struct BadBody {
    std::string method, path, body, code;
  };
  const std::string base = "/actions/" + action.id;
  // The 64 letters G have the length of a digest but are not hexadecimal. An array is valid JSON
  // and still gets JSON_INVALIDE, since an object is expected, as does the last body, which lacks
  // its closing brace. Prepare-again on a pending action would normally answer 409; the 400 here
  // shows that the body is checked before the status.
  const std::vector<BadBody> cases = {
      {"POST", base + "/approve", R"({"payloadSha256": "abc"})", "EMPREINTE_INVALIDE"},
      {"POST", base + "/approve", R"({"payloadSha256": ")" + std::string(64, 'G') + R"("})",
       "EMPREINTE_INVALIDE"},
      {"POST", base + "/approve", R"({})", "CHAMP_MANQUANT"},
      {"POST", base + "/approve", R"({"payloadSha256": 12})", "TYPE_INVALIDE"},
      {"POST", base + "/approve", R"({"payloadSha256": ")" + action.payload_sha256 + R"(", "x": 1})",
       "CHAMP_INCONNU"},
      {"POST", base + "/approve", R"([1])", "JSON_INVALIDE"},
      {"POST", base + "/cancel", R"({"now": true})", "CHAMP_INCONNU"},
      {"POST", base + "/reject", R"({"why": "x"})", "CHAMP_INCONNU"},
      {"POST", base + "/prepare-again", R"({"a": 1})", "CHAMP_INCONNU"},
      {"PUT", base, R"({"subject": "a", "text": 3})", "TYPE_INVALIDE"},
      {"PUT", base, R"({"subject": "a\u0007", "text": "b"})", "OBJET_INVALIDE"},
      {"PUT", base, R"({"subject": "a", "text": ")" + std::string(20001, 'x') + R"("})", "TEXTE_INVALIDE"},
      {"PUT", base, R"({"subject": "a", "text": "b"')", "JSON_INVALIDE"},
  };
  for (const BadBody& c : cases) {
    const Answer answer = service_.raw(c.method, c.path, c.body, "application/json", owner_);
    // The message shows the first 60 characters only, which keeps the case with 20 001 characters
    // readable.
    EXPECT_EQ(answer.status, 400) << c.path << " " << c.body.substr(0, 60);
    EXPECT_EQ(answer.error(), c.code) << c.path << " " << c.body.substr(0, 60);
  }
  // One approval case carried the correct digest next to an unknown member, so a pending status
  // here means the whole request was dropped, not just the extra member.
  const json record = read(action.id);
  EXPECT_EQ(record["status"], "PENDING_APPROVAL");
  EXPECT_EQ(record["payloadSha256"], action.payload_sha256);
}

}  // namespace
}  // namespace ardoxa::testing
