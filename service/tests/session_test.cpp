// Sign-up, sign-in codes, pairing, tokens and the profile, over HTTP.
#include <gtest/gtest.h>

#include <fstream>

#include "crypto/digest.h"
#include "crypto/installation_secret.h"
#include "raw_connection.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Drives the whole life of a session over HTTP: signing up, asking for a code, trading it for a
// token, pairing a field user and losing access again. Each test starts its own TestService, so
// accounts, attempt counters and the clock are not shared between tests. Codes are read back with
// last_code, which has to come after the request that mails them, and new_owner has already caused
// one such mail. Expiry and lockouts are reached by moving the service's clock through /dev/clock
// instead of waiting. Two tests also open the database to see what is stored.
void advance(TestService& service, long long seconds) {
  ASSERT_EQ(service.call("POST", "/dev/clock", json{{"advanceSeconds", seconds}}).status, 200);
}

TEST(Session, SignUpMailsACodeThatSignsTheOwnerIn) {
  TestService service;
  // The spaces around the name and the address, and the capitals in the address, are deliberate:
  // the service must trim both and lower the case of the address. The checks below use the cleaned
  // forms.
  const Answer signup = service.call(
      "POST", "/auth/signup",
      json{{"organizationName", "  Plomberie Martin "}, {"displayName", "Léa"}, {"email", " Lea@Example.FR "}});
  ASSERT_EQ(signup.status, 204);
  EXPECT_TRUE(signup.body.empty());

  const std::string code = service.last_code("lea@example.fr");
  ASSERT_EQ(code.size(), 6u);
  // The code also appears in the service's own output, next to the cleaned address.
  EXPECT_NE(service.output().find("code de connexion pour lea@example.fr : " + code), std::string::npos);

  const Answer verified = service.call("POST", "/auth/login/verify", json{{"email", "lea@example.fr"}, {"code", code}});
  ASSERT_EQ(verified.status, 200);
  const std::string token = verified.data()["token"];
  // A Base64 character carries 6 bits, so 256 bits need 43 characters without padding and 44 with
  // it, hence a lower bound instead of an exact length.
  EXPECT_GE(token.size(), 43u);  // 256 bits in Base64
  EXPECT_TRUE(verified.data()["expiresAt"].is_string());

  const json me = service.call("GET", "/me", std::nullopt, token).data();
  EXPECT_EQ(me["role"], "ADMIN");
  EXPECT_EQ(me["user"]["displayName"], "Léa");
  EXPECT_EQ(me["user"]["email"], "lea@example.fr");
  EXPECT_EQ(me["organization"]["name"], "Plomberie Martin");
  // A new company has not chosen a trade pack: the key is present and null, whereas the time zone
  // already has a value.
  EXPECT_TRUE(me["organization"]["tradePack"].is_null());
  EXPECT_EQ(me["organization"]["timeZone"], "Europe/Paris");
  EXPECT_TRUE(me["organization"]["id"].is_string());
  EXPECT_TRUE(me["serverTime"].is_string());

  const json onboarding = service.call("GET", "/onboarding", std::nullopt, token).data();
  EXPECT_EQ(onboarding["completed"], false);
  EXPECT_EQ(onboarding["nextStep"], "IDENTITY");
}

TEST(Session, TokensAreStoredOnlyAsDigests) {
  TestService service;
  const std::string token = service.new_owner("a@b.fr");
  auto connection = service.app().database().connection();
  auto row = connection->prepare("SELECT token_digest FROM sessions");
  ASSERT_TRUE(row.step());
  EXPECT_NE(row.text(0), token);
  // 64 characters is a SHA-256 digest in hexadecimal, two for each of its 32 bytes.
  EXPECT_EQ(row.text(0).size(), 64u);
}

// Recomputes both digests from the secret file on disk and the codes in clear, then compares them
// with the stored rows. A change to the prefix, the separator or the order of the parts would
// break the match here, and would also make codes already issued unusable.
TEST(Session, CodesAreStoredAsKeyedDigestsNotBareOnes) {
  TestService service;
  const std::string owner = service.new_owner("hmac@b.fr");
  // This code is left unused until the end of the test, so that its row is still there to be read.
  service.call("POST", "/auth/login/request", json{{"email", "hmac@b.fr"}});
  const std::string code = service.last_code("hmac@b.fr");
  const json added = service.call("POST", "/team/field-users", json{{"displayName", "Inès"}}, owner).data();
  const std::string pairing = added["code"];

  // Opened in binary and read through a stream buffer iterator, which skips no whitespace: the
  // secret is raw bytes and must arrive whole.
  std::ifstream file(service.data_dir() / kSecretFileName, std::ios::binary);
  const std::string secret((std::istreambuf_iterator<char>(file)), {});
  ASSERT_EQ(secret.size(), kSecretBytes);

  auto connection = service.app().database().connection();
  auto sign_in = connection->prepare(
      "SELECT c.user_id, c.code_digest FROM sign_in_codes c JOIN users u ON u.id = c.user_id WHERE u.email = ?");
  // Parameters are numbered from 1 while result columns are numbered from 0.
  sign_in.bind(1, "hmac@b.fr");
  ASSERT_TRUE(sign_in.step());
  const std::string user_id = sign_in.text(0);
  const std::string stored = sign_in.text(1);
  // Six digits under a bare hash fall to a million guesses; under the
  // installation's secret they do not.
  EXPECT_NE(stored, sha256_hex("sign-in:" + user_id + ":" + code));
  // The user's id is part of the hashed text, so the same six digits give different digests for
  // two users.
  EXPECT_EQ(stored, hmac_sha256_hex(secret, "sign-in:" + user_id + ":" + code));

  auto paired = connection->prepare("SELECT code_digest FROM pairing_codes WHERE user_id = ?");
  paired.bind(1, added["userId"].get<std::string>());
  ASSERT_TRUE(paired.step());
  EXPECT_NE(paired.text(0), sha256_hex("pairing:" + pairing));
  // A pairing digest covers the code alone: whoever pairs sends nothing but the code, so there is
  // no user id to mix in yet.
  EXPECT_EQ(paired.text(0), hmac_sha256_hex(secret, "pairing:" + pairing));

  // The same secret is found again after a restart: the code still works.
  service.restart();
  // A secret drawn anew at the restart would give another digest for the same code, and this
  // sign-in would be refused.
  EXPECT_EQ(service.call("POST", "/auth/login/verify", json{{"email", "hmac@b.fr"}, {"code", code}}).status, 200);
}

// A code request for `email` from the loopback address `from`.
RawAnswer request_code(const TestService& service, const std::string& email, const std::string& from) {
  // Connecting from a chosen 127.0.0.x address makes the service see a separate client, which the
  // limit per client needs.
  RawConnection connection(service.port(), from);
  const std::string body = json{{"email", email}}.dump();
  // The request is written by hand, so Content-Length must be the exact size of the body in bytes;
  // std::string::size counts bytes, not letters.
  connection.send("POST /auth/login/request HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                  "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  return connection.answer();
}

// Two limits of five are tested apart, one per e-mail address and one per client. The rows share
// one service, so their counts add up, and the addresses and clients are picked so that a row runs
// into the limit it is about and not the other.
TEST(Session, CodeRequestsAreLimitedPerAddressAndPerClient) {
  TestService service;
  service.new_owner("connu@b.fr");  // its sign-up e-mailed the first code
  struct Row {
    std::string name;
    std::vector<std::pair<std::string, std::string>> requests;  // address, client; the last is refused
  };
  std::vector<Row> rows;
  for (const std::string address : {"connu@b.fr", "inconnu@b.fr"}) {
    Row per_address{"5 for " + address + " from several clients", {}};
    // The known address has used one of its five codes at sign-up, so four more requests pass. The
    // unknown one gets all five.
    const int allowed = address == "connu@b.fr" ? 4 : 5;
    for (int i = 0; i <= allowed; ++i) per_address.requests.emplace_back(address, "127.0.0." + std::to_string(10 + i));
    rows.push_back(per_address);
  }
  Row per_client{"5 addresses from one client", {}};
  // Six different addresses from a single client: no address comes near its own limit, and the
  // sixth request is refused because of the client.
  for (int i = 0; i < 6; ++i) per_client.requests.emplace_back("adresse" + std::to_string(i) + "@b.fr", "127.0.0.20");
  rows.push_back(per_client);
  for (const Row& row : rows) {
    for (size_t i = 0; i < row.requests.size(); ++i) {
      const auto& [address, client] = row.requests[i];
      const RawAnswer answer = request_code(service, address, client);
      if (i + 1 < row.requests.size()) {
        EXPECT_EQ(answer.status, 204) << row.name << " #" << i + 1;
        continue;
      }
      EXPECT_EQ(answer.status, 429) << row.name;
      EXPECT_EQ(answer.error(), "TROP_D_ESSAIS") << row.name;
      // atoi gives 0 for text that is not a number, so an unusable header fails the next check
      // instead of throwing.
      const int wait = std::atoi(answer.header("retry-after").c_str());
      EXPECT_GT(wait, 0) << row.name;
      // The wait announced cannot exceed the window of a quarter of an hour, 900 seconds.
      EXPECT_LE(wait, 15 * 60) << row.name;
    }
  }
  // Another address from another client is not held back.
  EXPECT_EQ(request_code(service, "autre@b.fr", "127.0.0.40").status, 204);
  // Sign-ups e-mail a code too: they count with the requests of the address.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(request_code(service, "neuf@b.fr", "127.0.0.5" + std::to_string(i)).status, 204);
  // Four requests and this sign-up make five, so the next request for the address is the one
  // refused.
  EXPECT_EQ(service.call("POST", "/auth/signup",
                         json{{"organizationName", "Neuf"}, {"displayName", "Noé"}, {"email", "neuf@b.fr"}})
                .status,
            204);
  EXPECT_EQ(request_code(service, "neuf@b.fr", "127.0.0.60").status, 429);
  // The known address received its five codes, and no more.
  int codes = 0;
  // The comparison adds 1 for a message to this address and 0 for another.
  for (const MailMessage& message : service.app().mailbox().messages()) codes += message.to == "connu@b.fr";
  // One code from the sign-up and four from the accepted requests; the refused fifth request
  // mailed nothing.
  EXPECT_EQ(codes, 5);
  // A quarter of an hour later, codes can be asked again.
  advance(service, 15 * 60 + 1);
  // This pairs the address and the client that were both refused above, so it passes only if both
  // limits have lapsed.
  EXPECT_EQ(request_code(service, "connu@b.fr", "127.0.0.20").status, 204);
  EXPECT_EQ(request_code(service, "connu@b.fr", "127.0.0.1").status, 204);
}

// Status and body are the same for an address with an account and one without, so the answer does
// not tell which addresses are registered. The difference is in the mailbox, where nothing was
// sent to the unknown address.
TEST(Session, RequestCodeAnswersAlikeForUnknownAddresses) {
  TestService service;
  service.new_owner("known@b.fr");
  const Answer known = service.call("POST", "/auth/login/request", json{{"email", "known@b.fr"}});
  const Answer unknown = service.call("POST", "/auth/login/request", json{{"email", "nobody@b.fr"}});
  EXPECT_EQ(known.status, 204);
  EXPECT_EQ(unknown.status, 204);
  EXPECT_EQ(known.body, unknown.body);
  EXPECT_EQ(service.last_code("nobody@b.fr"), "");
  // A malformed address may be refused openly, since that depends on its form and not on whether
  // an account exists.
  EXPECT_EQ(service.call("POST", "/auth/login/request", json{{"email", "pas une adresse"}}).status, 400);
}

TEST(Session, SigningUpAgainWithAKnownAddressCreatesNothing) {
  TestService service;
  const std::string token = service.new_owner("twice@b.fr", "Première");
  // Answers 204 like a first sign-up, so this route does not give away that the address is known
  // either.
  ASSERT_EQ(service.call("POST", "/auth/signup",
                         json{{"organizationName", "Seconde"}, {"displayName", "X"}, {"email", "twice@b.fr"}})
                .status,
            204);
  // Signing in afterwards leads to the first company, which shows that the second name was
  // dropped.
  const std::string again = service.sign_in("twice@b.fr");
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, again).data()["organization"]["name"], "Première");
}

TEST(Session, ACodeWorksOnceAndOnlyWhileFresh) {
  TestService service;
  service.new_owner("once@b.fr");
  service.call("POST", "/auth/login/request", json{{"email", "once@b.fr"}});
  const std::string code = service.last_code("once@b.fr");
  // The code is sent with a space in the middle, such as "123 456", and must still be accepted.
  const json body{{"email", "once@b.fr"}, {"code", code.substr(0, 3) + " " + code.substr(3)}};
  EXPECT_EQ(service.call("POST", "/auth/login/verify", body).status, 200);
  // The very same request fails the second time because the first one used the code up.
  EXPECT_EQ(service.call("POST", "/auth/login/verify", body).status, 401);

  service.call("POST", "/auth/login/request", json{{"email", "once@b.fr"}});
  const std::string late = service.last_code("once@b.fr");
  // Eleven minutes is past the life of a code. This one has never been tried, so its age is what
  // gets it refused.
  advance(service, 11 * 60);
  const Answer expired = service.call("POST", "/auth/login/verify", json{{"email", "once@b.fr"}, {"code", late}});
  EXPECT_EQ(expired.status, 401);
  // An expired code gives the same error as a wrong one.
  EXPECT_EQ(expired.error(), "CODE_INCORRECT");
}

TEST(Session, ANewCodeReplacesThePreviousOne) {
  TestService service;
  service.new_owner("two@b.fr");
  service.call("POST", "/auth/login/request", json{{"email", "two@b.fr"}});
  const std::string first = service.last_code("two@b.fr");
  service.call("POST", "/auth/login/request", json{{"email", "two@b.fr"}});
  const std::string second = service.last_code("two@b.fr");
  // Two random six-digit codes can be equal, once in a million, and the first would then rightly
  // work, so the check is skipped in that case.
  if (first != second) {
    EXPECT_EQ(service.call("POST", "/auth/login/verify", json{{"email", "two@b.fr"}, {"code", first}}).status, 401);
  }
  // Tried last because a success uses the code up. It also shows that a refused attempt with the
  // older code does not spoil the newer one.
  EXPECT_EQ(service.call("POST", "/auth/login/verify", json{{"email", "two@b.fr"}, {"code", second}}).status, 200);
}

TEST(Session, WrongCodesLockTheAddressWithRetryAfter) {
  TestService service;
  service.new_owner("lock@b.fr");
  service.call("POST", "/auth/login/request", json{{"email", "lock@b.fr"}});
  const std::string code = service.last_code("lock@b.fr");
  // Picks a value sure to differ from the real code, which could by chance be 000000 itself.
  const std::string wrong = code == "000000" ? "111111" : "000000";
  for (int attempt = 1; attempt <= 5; ++attempt) {
    EXPECT_EQ(service.call("POST", "/auth/login/verify", json{{"email", "lock@b.fr"}, {"code", wrong}}).status, 401)
        << attempt;
  }
  // The right code is sent on the sixth attempt and still gets 429, so the lock is applied before
  // the code is looked at.
  const Answer locked = service.call("POST", "/auth/login/verify", json{{"email", "lock@b.fr"}, {"code", code}});
  EXPECT_EQ(locked.status, 429);
  EXPECT_EQ(locked.error(), "TROP_D_ESSAIS");
  const int retry_after = std::stoi(locked.header("Retry-After"));
  EXPECT_GT(retry_after, 0);
  EXPECT_LE(retry_after, 15 * 60);

  // The lock also applies to an address without account, so it reveals nothing.
  for (int attempt = 1; attempt <= 6; ++attempt) {
    service.call("POST", "/auth/login/verify", json{{"email", "ghost@b.fr"}, {"code", wrong}});
  }
  EXPECT_EQ(service.call("POST", "/auth/login/verify", json{{"email", "ghost@b.fr"}, {"code", wrong}}).status, 429);

  // After the lock the burnt code stays worthless; a new one works.
  advance(service, retry_after + 1);
  // A 401 where the locked address got 429: the lock is over, but the code is now refused for
  // itself.
  EXPECT_EQ(service.call("POST", "/auth/login/verify", json{{"email", "lock@b.fr"}, {"code", code}}).status, 401);
  service.call("POST", "/auth/login/request", json{{"email", "lock@b.fr"}});
  EXPECT_EQ(service.call("POST", "/auth/login/verify",
                         json{{"email", "lock@b.fr"}, {"code", service.last_code("lock@b.fr")}})
                .status,
            200);
}

// Covers the ways a token can end. All of them answer 401, so a caller needs a single reaction:
// sign in again.
TEST(Session, TokensStopWorkingAfterLogoutExpiryOrDisabling) {
  TestService service;
  const std::string owner = service.new_owner("owner@b.fr");
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, owner).status, 200);

  // Signed out.
  const std::string other = service.sign_in("owner@b.fr");
  EXPECT_EQ(service.call("POST", "/auth/logout", json::object(), other).status, 204);
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, other).status, 401);
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, owner).status, 200) << "only that session ends";

  // Disabled user.
  const auto [member, field_token] = service.new_field_user(owner, "Karim");
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, field_token).status, 200);
  EXPECT_EQ(service.call("POST", "/team/" + member + "/disable", json::object(), owner).status, 204);
  // The token was issued before the user was disabled, so disabling has to cut off sessions
  // already open and not just later sign-ins.
  const Answer refused = service.call("GET", "/me", std::nullopt, field_token);
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.error(), "SESSION_INVALIDE");

  // Expired, and never-issued or malformed tokens.
  advance(service, 31LL * 24 * 3600);
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, owner).status, 401);
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, "made-up-token").status, 401);
  EXPECT_EQ(service.call("GET", "/me").status, 401);
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, "", {{"Authorization", "Basic abc"}}).status, 401);
}

TEST(Session, PairingGivesTheFieldProfile) {
  TestService service;
  const std::string owner = service.new_owner("boss@b.fr", "Élec Pro");
  const json added = service.call("POST", "/team/field-users", json{{"displayName", "Sam"}}, owner).data();
  const std::string code = added["code"];
  ASSERT_EQ(code.size(), 8u);
  // A field user has no e-mail address here, so the code goes to the owner, who passes it on. The
  // second argument picks out that kind of message.
  EXPECT_EQ(service.last_code("boss@b.fr", "CODE_ACCES"), code);

  // Typed in lower case with a space: still the code.
  std::string typed = code.substr(0, 4) + " " + code.substr(4);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char may hold.
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const Answer paired = service.call("POST", "/auth/pair", json{{"code", typed}});
  ASSERT_EQ(paired.status, 200);
  const json me = service.call("GET", "/me", std::nullopt, paired.data()["token"]).data();
  EXPECT_EQ(me["role"], "FIELD");
  EXPECT_EQ(me["user"]["displayName"], "Sam");
  // The address and the company's id are left out of a field user's profile altogether; contains()
  // would be true for a key set to null.
  EXPECT_FALSE(me["user"].contains("email"));
  EXPECT_FALSE(me["organization"].contains("id"));
  EXPECT_EQ(me["organization"]["name"], "Élec Pro");
  EXPECT_EQ(me["organization"]["timeZone"], "Europe/Paris");

  // Single use.
  const Answer again = service.call("POST", "/auth/pair", json{{"code", code}});
  EXPECT_EQ(again.status, 401);
  EXPECT_EQ(again.error(), "CODE_INCORRECT");
  // Field users may not use owner operations.
  EXPECT_EQ(service.call("GET", "/team", std::nullopt, paired.data()["token"]).status, 403);
}

TEST(Session, PairingCodesLastADay) {
  TestService service;
  const std::string owner = service.new_owner("boss@b.fr");
  const json added = service.call("POST", "/team/field-users", json{{"displayName", "Sam"}}, owner).data();
  // One second beyond 24 hours. The code was never used, so only its age can make it fail.
  advance(service, 24 * 3600 + 1);
  EXPECT_EQ(service.call("POST", "/auth/pair", json{{"code", added["code"]}}).status, 401);
}

TEST(Session, WrongPairingCodesAreLimited) {
  TestService service;
  int status = 0;
  // The loop stops at the first 429 and gives up after 12 tries, so the test demands a limit
  // within 12 attempts without fixing its exact value. No field user exists in this service, so
  // the guess, which has the right length of eight, cannot match a real code.
  for (int attempt = 0; attempt < 12 && status != 429; ++attempt) {
    status = service.call("POST", "/auth/pair", json{{"code", "ZZZZZZZZ"}}).status;
  }
  EXPECT_EQ(status, 429);
}

// The demo seed must leave a company that has finished onboarding and has a team of three.
TEST(Session, DemoCompanyIsSeededOnceAndReady) {
  TestService service("demo");
  EXPECT_NE(service.output().find("demo@ardoxa.test"), std::string::npos);
  const std::string token = service.sign_in("demo@ardoxa.test");
  ASSERT_FALSE(token.empty());
  const json me = service.call("GET", "/me", std::nullopt, token).data();
  EXPECT_EQ(me["organization"]["name"], "Menuiserie Démo");
  EXPECT_EQ(service.call("GET", "/onboarding", std::nullopt, token).data()["completed"], true);
  const json team = service.call("GET", "/team", std::nullopt, token).data();
  ASSERT_EQ(team["members"].size(), 3u) << "Camille, Karim and Inès";
  service.restart();
  // The restart reuses the same data, and a second seeding would show as more than three members.
  // The token from before the restart still works, since sessions are kept in the database.
  EXPECT_EQ(service.call("GET", "/team", std::nullopt, token).data()["members"].size(), 3u);
}

}  // namespace
}  // namespace ardoxa::testing
