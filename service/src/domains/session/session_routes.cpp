/*
 * Handles sign-up, sign-in by e-mailed code, pairing of a field user's device, logout and the
 * caller's profile. Each handler cleans its input, does its database work in one call and answers
 * after it. Sign-up and code requests issue a code and mail it, and give the same empty answer
 * whether or not one was sent. Code checks go through the throttle first and end in a CodeCheck,
 * which answer turns into a token, a 401 or a 429.
 */
#include "domains/session/session_routes.h"

#include "domains/session/accounts.h"
#include "domains/session/code_requests.h"
#include "domains/session/even_answer_time.h"
#include "domains/session/input_rules.h"
#include "domains/session/pairing_codes.h"
#include "domains/session/sessions.h"
#include "domains/session/sign_in_codes.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;

// Derived from the lifetime of the codes, so the minutes given to the mail follow any change to
// it.
constexpr int kCodeMinutes =
    static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(sign_in_codes::kLifetime).count());

json nullable(const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); }

// The caller as authentication read them, with their organisation.
json profile(const Identity& user, const accounts::Organization& organization) {
  const std::string time_zone = organization.time_zone.value_or(accounts::kDefaultTimeZone);
  // An owner also gets their e-mail address and the organisation's id; a field user's answer
  // leaves both out.
  if (user.is_owner()) {
    return {{"role", "ADMIN"},
            {"user", {{"id", user.user_id}, {"displayName", user.display_name}, {"email", nullable(user.email)}}},
            {"organization",
             {{"id", organization.id},
              {"name", organization.name},
              {"tradePack", nullable(organization.trade_pack)},
              {"timeZone", time_zone}}}};
  }
  return {{"role", "FIELD"},
          {"user", {{"id", user.user_id}, {"displayName", user.display_name}}},
          {"organization",
           {{"name", organization.name}, {"tradePack", nullable(organization.trade_pack)}, {"timeZone", time_zone}}}};
}

// The plain token goes out here; the sessions table has a column for its digest only.
json token_answer(const sessions::IssuedToken& issued) {
  return {{"token", issued.token}, {"expiresAt", issued.expires_at}};
}

// The outcome of checking a code: a new session, a refusal, or a lock.
struct CodeCheck {
  // At most one of the two is set. With neither set, the code was wrong, expired or already used,
  // or the user may not sign in, and the caller is not told which.
  std::optional<sessions::IssuedToken> token;
  std::optional<long long> locked_for_seconds;
};

// Throws only after the database call has returned. Thrown inside it, a refusal would take the
// failure just recorded with it.
Reply answer(const CodeCheck& check) {
  if (check.locked_for_seconds) throw too_many("TROP_D_ESSAIS", *check.locked_for_seconds);
  if (!check.token) throw ApiError(401, "CODE_INCORRECT");
  return Reply::object(token_answer(*check.token));
}

}  // namespace

void add_session_routes(Router& router, Services& services) {
  router.add("POST", "/auth/signup", "signup", Access::Public, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const std::string organization_name = session_rules::organization_name(body.text("organizationName"));
    const std::string display_name = session_rules::display_name(body.text("displayName"));
    const std::string email = session_rules::email(body.text("email"));
    body.finish();
    // Begins after the input checks, which depend on the typed text alone and not on an account.
    // As a local declared before the database work, it is destroyed after the mail is handed over,
    // and so holds back the 429 as well as the 204.
    const EvenAnswerTime even;
    const TimePoint now = services.clock.now();
    const std::string& client = context.request().remote_address;
    // An address that already has an account gets a sign-in code for it, so
    // the answer does not tell whether the address is known.
    const auto code = services.database.write([&](Connection& db) -> std::optional<std::string> {
      // When the limit is reached count has written nothing, so this throw loses no count.
      if (auto wait = code_requests::count(db, services.code_secret, email, client, now)) {
        throw too_many("TROP_D_ESSAIS", *wait);
      }
      // For a known address the typed organisation name and display name are dropped, and nothing
      // in the account changes.
      if (auto existing = accounts::find_user_by_email(db, email)) {
        // A disabled account gets no mail, yet the request stays counted and the answer is the
        // same 204.
        if (!existing->active()) return std::nullopt;
        return sign_in_codes::issue(db, services.code_secret, existing->id, now);
      }
      // The order is fixed by the ids: the user needs the organisation's, and the code needs the
      // user's. If a step throws, no half-made account should remain, which is why all three share
      // one write.
      const std::string organization_id = accounts::create_organization(db, organization_name, now);
      const std::string user_id = accounts::create_user(db, organization_id, "ADMIN", display_name, email, now);
      return sign_in_codes::issue(db, services.code_secret, user_id, now);
    });
    // Sent once the write is over, so a code is mailed only after it has been stored.
    if (code) services.mailbox.send_sign_in_code(email, *code, kCodeMinutes);
    return Reply::no_content();
  });

  router.add("POST", "/auth/login/request", "requestCode", Access::Public, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const std::string email = session_rules::email(body.text("email"));
    body.finish();
    const EvenAnswerTime even;
    const TimePoint now = services.clock.now();
    const std::string& client = context.request().remote_address;
    // Shares its limits with sign-up: three sign-ups and two code requests for one address use up
    // the five of kLimit, and a sixth call of either kind gets the 429.
    const auto code = services.database.write([&](Connection& db) -> std::optional<std::string> {
      if (auto wait = code_requests::count(db, services.code_secret, email, client, now)) {
        throw too_many("TROP_D_ESSAIS", *wait);
      }
      const auto user = accounts::find_user_by_email(db, email);
      // An unknown address and a disabled account take the same way out, and both were counted
      // above.
      if (!user || !user->active()) return std::nullopt;
      return sign_in_codes::issue(db, services.code_secret, user->id, now);
    });
    if (code) services.mailbox.send_sign_in_code(email, *code, kCodeMinutes);
    return Reply::no_content();
  });

  router.add("POST", "/auth/login/verify", "verifyCode", Access::Public, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const std::string email = session_rules::email(body.text("email"));
    const std::string code = session_rules::sign_in_code(body.text("code"));
    body.finish();
    const TimePoint now = services.clock.now();
    // The key is made from the address and not from a user, so wrong codes for an unknown address
    // are counted and locked in the same way.
    const std::string key = sign_in_codes::throttle_key(email);
    // Failures are committed before the refusal is answered.
    const CodeCheck check = services.database.write([&](Connection& db) -> CodeCheck {
      // While the key is locked even the right code is not looked at.
      if (auto wait = attempt_throttle::locked_for(db, key, now)) return {std::nullopt, wait};
      const auto user = accounts::find_user_by_email(db, email);
      // The order of the tests matters: consume is reached only for an active user, so a disabled
      // one's code is not tried.
      if (user && user->active() && sign_in_codes::consume(db, services.code_secret, user->id, code, now)) {
        // Success wipes the earlier failures, so the next mistake counts as the first again.
        attempt_throttle::clear(db, key);
        return {sessions::issue(db, user->id, now), std::nullopt};
      }
      attempt_throttle::record_failure(db, key, sign_in_codes::kAttempts, now);
      // Once the limit is reached the current code is worthless.
      if (user && attempt_throttle::locked_for(db, key, now)) sign_in_codes::discard(db, user->id);
      // An empty check becomes a 401 CODE_INCORRECT in answer.
      return {};
    });
    return answer(check);
  });

  router.add("POST", "/auth/pair", "pair", Access::Public, [&services](RequestContext& context) {
    JsonBody body = context.body();
    // The limit of 20 characters applies to the text as typed, with its spaces and hyphens; they
    // are removed afterwards, so "abcd-efgh" is looked up as "ABCDEFGH".
    const std::string code = pairing_codes::normalize(session_rules::pairing_code(body.text("code")));
    body.finish();
    const TimePoint now = services.clock.now();
    // A pairing code comes without a user name, so failures are counted per client address.
    const std::string key = pairing_codes::throttle_key(context.request().remote_address);
    const CodeCheck check = services.database.write([&](Connection& db) -> CodeCheck {
      if (auto wait = attempt_throttle::locked_for(db, key, now)) return {std::nullopt, wait};
      // The code is used up before its user is checked. If that user is disabled or not a field
      // user, the code is spent, no session is made, and the attempt counts as a failure. A
      // success leaves the earlier failures of the client address in place.
      if (const auto user_id = pairing_codes::consume(db, services.code_secret, code, now)) {
        const auto user = accounts::find_user(db, *user_id);
        if (user && user->active() && user->role == "FIELD") return {sessions::issue(db, user->id, now), std::nullopt};
      }
      attempt_throttle::record_failure(db, key, pairing_codes::kAttempts, now);
      return {};
    });
    return answer(check);
  });

  router.add("POST", "/auth/logout", "logout", Access::Session, [&services](RequestContext& context) {
    context.body().finish();
    const TimePoint now = services.clock.now();
    // The session is named by the digest of the token the caller came with, not by the user.
    services.database.write(
        [&](Connection& db) { sessions::revoke(db, context.identity().token_digest, now); });
    return Reply::no_content();
  });

  router.add("GET", "/me", "me", Access::Session, [&services](RequestContext& context) {
    const Identity& who = context.identity();
    return services.database.read([&](Connection& db) {
      const auto organization = accounts::find_organization(db, who.organization_id);
      // A session whose organisation no longer exists is answered like an invalid one.
      if (!organization) throw invalid_session();
      return Reply::object(profile(who, *organization));
    });
  });
}

}  // namespace ardoxa
