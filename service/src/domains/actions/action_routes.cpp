/*
 * Turns the owner's HTTP requests into calls of the actions engine. Each handler takes the
 * organization from the caller's identity, so the id in a path is looked up only within that
 * organization, and reads the clock once for the whole request. Handlers with a body finish
 * reading it before they open the write transaction, which holds the engine call alone. Nothing is
 * caught here: a refusal thrown by the engine leaves the handler as it is.
 */
#include "domains/actions/action_routes.h"

#include "ardoxa/rules/validation/simple_fields.h"
#include "domains/actions/actions_engine.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;

// One `now` serves the whole list, so the links of all its actions are judged valid or expired at
// the same instant. An empty list gives an empty array, not null.
json records(const std::vector<actions::Action>& list, TimePoint now) {
  json answer = json::array();
  for (const actions::Action& action : list) answer.push_back(actions::action_json(action, now));
  return answer;
}

// The body of cancel, reject and prepare-again: an empty object.
void empty_body(const RequestContext& context) { context.body().finish(); }

}  // namespace

// The handlers keep `services` by reference, so it must outlive the router they are added to.
void add_action_routes(Router& router, Services& services) {
  router.add("GET", "/actions", "actions", Access::Owner, [&services](RequestContext& context) {
    const std::string& organization_id = context.identity().organization_id;
    const TimePoint now = services.clock.now();
    return services.database.read([&](Connection& db) {
      const actions::ActionLists lists = actions::lists(db, organization_id);
      return Reply::object(
          {{"toApprove", records(lists.to_approve, now)}, {"failed", records(lists.failed, now)}});
    });
  });

  router.add("GET", "/actions/{actionId}", "action", Access::Owner, [&services](RequestContext& context) {
    const std::string& organization_id = context.identity().organization_id;
    const TimePoint now = services.clock.now();
    return services.database.read([&](Connection& db) {
      return Reply::object(
          actions::action_json(actions::require(db, organization_id, context.path_param("actionId")), now));
    });
  });

  router.add("POST", "/actions/{actionId}/approve", "approveAction", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const std::string digest = body.text("payloadSha256");
               body.finish();
               // Tells a malformed digest from an outdated one: text that is no SHA-256 stops here
               // without touching the database, while a well-formed digest that no longer matches
               // gets CONTENU_MODIFIE from the engine.
               if (!rules::IsSha256(digest)) throw refused("EMPREINTE_INVALIDE");
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               const actions::Action action = services.database.write([&](Connection& db) {
                 return actions::approve(db, organization_id, context.path_param("actionId"), digest, now);
               });
               // Reading `execute_at` without a test relies on approve, which sets it on each
               // action it returns.
               return Reply::object({{"status", action.status}, {"executeAt", *action.execute_at}});
             });

  // An action still awaiting approval gets the same empty answer as one really taken back, so
  // sending the request twice does no harm.
  router.add("POST", "/actions/{actionId}/cancel", "cancelAction", Access::Owner,
             [&services](RequestContext& context) {
               empty_body(context);
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               services.database.write([&](Connection& db) {
                 actions::cancel(db, organization_id, context.path_param("actionId"), now);
               });
               return Reply::no_content();
             });

  router.add("POST", "/actions/{actionId}/reject", "rejectAction", Access::Owner,
             [&services](RequestContext& context) {
               empty_body(context);
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               services.database.write([&](Connection& db) {
                 actions::reject(db, organization_id, context.path_param("actionId"), now);
               });
               return Reply::no_content();
             });

  router.add(
      "PUT", "/actions/{actionId}", "adjustAction", Access::Owner, [&services](RequestContext& context) {
        JsonBody body = context.body();
        const std::string subject = body.text("subject");
        const std::string text = body.text("text");
        body.finish();
        // The subject and text rules of every kind first: a refused body changes nothing.
        actions::check_adjustment(actions::kEmail, subject, text);
        const std::string& organization_id = context.identity().organization_id;
        const TimePoint now = services.clock.now();
        // The check above ran as for an EMAIL because the kind is unknown until the row is read.
        // The engine checks again with the stored kind, which brings in the marker rule of a
        // DEPOT_EMAIL.
        const actions::Action action = services.database.write([&](Connection& db) {
          return actions::adjust(db, organization_id, context.path_param("actionId"), subject, text, now);
        });
        // The form needs the new digest to approve: after a change of text, the one it held before
        // is refused.
        return Reply::object({{"payloadSha256", action.payload_sha256}});
      });

  router.add("POST", "/actions/{actionId}/prepare-again", "prepareAgain", Access::Owner,
             [&services](RequestContext& context) {
               empty_body(context);
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               const actions::Action fresh = services.database.write([&](Connection& db) {
                 return actions::prepare_again(db, organization_id, context.path_param("actionId"), now);
               });
               // The id differs from the one in the path: the failed action keeps its own row, and
               // approval must name the new one.
               return Reply::object({{"id", fresh.id}, {"payloadSha256", fresh.payload_sha256}});
             });
}

}  // namespace ardoxa
