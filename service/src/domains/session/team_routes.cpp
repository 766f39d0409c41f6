/*
 * Registers the owner's routes for listing the team, adding field users, renewing their pairing
 * codes and cutting their access. The POST handlers finish with the body first, read the clock
 * once, then do their database work in a single write callback. Routes that issue a code pass it
 * out of that callback in a NewCode, and deliver sends it afterwards.
 */
#include "domains/session/team_routes.h"

#include "domains/session/accounts.h"
#include "domains/session/input_rules.h"
#include "domains/session/pairing_codes.h"
#include "domains/session/sessions.h"
#include "domains/session/sign_in_codes.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;

// A field user of the caller's own organisation; 404 for anyone else's, 409
// for the owner account.
accounts::User field_member(Connection& db, const Identity& owner, const std::string& user_id) {
  // Called inside the write callback, so the check and the change that follows use the same
  // connection. An unknown id and one from another organisation get the same 404, which does not
  // reveal that the id exists elsewhere.
  auto user = accounts::find_user(db, user_id);
  if (!user || user->organization_id != owner.organization_id) throw not_found();
  // This also keeps owners from disabling their own account through these routes.
  if (user->role != "FIELD") throw conflict("COMPTE_RESPONSABLE");
  return *user;
}

struct NewCode {
  accounts::User member;
  pairing_codes::Issued issued;
};

// The code is in the reply too, so an owner without an e-mail address still receives it.
Reply deliver(Services& services, const Identity& owner, const NewCode& result) {
  // Field users have no e-mail address: the code goes to the owner, who hands it over.
  if (owner.email) services.mailbox.send_pairing_code(*owner.email, result.member.display_name, result.issued.code);
  return Reply::object(
      {{"userId", result.member.id}, {"code", result.issued.code}, {"expiresAt", result.issued.expires_at}});
}

}  // namespace

void add_team_routes(Router& router, Services& services) {
  router.add("GET", "/team", "team", Access::Owner, [&services](RequestContext& context) {
    const Identity& owner = context.identity();
    const TimePoint now = services.clock.now();
    return services.database.read([&](Connection& db) {
      // Loaded once before the loop, so each member costs a set lookup and not a query.
      const std::set<std::string> signed_in = sessions::users_with_active_session(db, owner.organization_id, now);
      json members = json::array();
      for (const accounts::User& user : accounts::members(db, owner.organization_id)) {
        // hasActiveSession needs both tests: the session query ignores user status, while
        // authenticate refuses a user who is not active.
        members.push_back({{"id", user.id},
                           {"displayName", user.display_name},
                           {"role", user.role},
                           {"status", user.status},
                           {"hasActiveSession", user.active() && signed_in.contains(user.id)}});
      }
      return Reply::object({{"members", members}});
    });
  });

  router.add("POST", "/team/field-users", "addFieldUser", Access::Owner, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const std::string display_name = session_rules::display_name(body.text("displayName"));
    body.finish();
    const Identity& owner = context.identity();
    const TimePoint now = services.clock.now();
    const NewCode result = services.database.write([&](Connection& db) {
      const std::string id = accounts::create_user(db, owner.organization_id, "FIELD", display_name, std::nullopt, now);
      // The user was created just above on the same connection, which is why the lookup is
      // dereferenced without a test.
      return NewCode{*accounts::find_user(db, id), pairing_codes::issue(db, services.code_secret, id, now)};
    });
    return deliver(services, owner, result);
  });

  router.add("POST", "/team/{userId}/pairing-code", "newPairingCode", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const Identity& owner = context.identity();
               const TimePoint now = services.clock.now();
               const NewCode result = services.database.write([&](Connection& db) {
                 accounts::User member = field_member(db, owner, context.path_param("userId"));
                 // A disabled member gets 409 here, before any code is issued.
                 if (!member.active()) throw conflict("ACCES_COUPE");
                 return NewCode{member, pairing_codes::issue(db, services.code_secret, member.id, now)};
               });
               return deliver(services, owner, result);
             });

  router.add("POST", "/team/{userId}/disable", "disable", Access::Owner, [&services](RequestContext& context) {
    context.body().finish();
    const Identity& owner = context.identity();
    const TimePoint now = services.clock.now();
    services.database.write([&](Connection& db) {
      // There is no active() test as in the pairing-code route, so a repeated call goes through
      // the same steps again.
      const accounts::User member = field_member(db, owner, context.path_param("userId"));
      // The account, its sessions and its outstanding codes are dealt with together, so that no
      // earlier way in outlives the disabling.
      accounts::disable_user(db, member.id);
      sessions::revoke_all(db, member.id, now);
      pairing_codes::discard_all(db, member.id);
      sign_in_codes::discard(db, member.id);
    });
    return Reply::no_content();
  });
}

}  // namespace ardoxa
