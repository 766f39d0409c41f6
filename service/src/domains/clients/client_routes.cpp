/*
 * Registers the owner's HTTP handlers for clients and turns each request into calls on the client
 * store. A handler first reads its flags, section or body, takes the organisation from the
 * caller's identity, and only then opens one database read or write. Where a route names a client,
 * the lookup by organisation and the work on that client share the same database callback. Changes
 * answer with the saved record or with no content, and refusals leave as thrown errors.
 */
#include "domains/clients/client_routes.h"

#include "clock/iso_time.h"
#include "domains/clients/client_input.h"
#include "domains/clients/client_list_answer.h"
#include "domains/clients/client_overview.h"
#include "domains/clients/client_store.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;

// A yes-or-no query parameter: absent or "0" is no, "1" is yes; anything
// else is 400 PARAMETRE_INVALIDE.
bool flag(const RequestContext& context, const std::string& name) {
  // The value is compared as exact text, so "true" or "01" is refused and not read as a yes.
  const auto value = context.query(name);
  if (!value || *value == "0") return false;
  if (*value == "1") return true;
  throw refused("PARAMETRE_INVALIDE");
}

// The body of archive, restore and anonymise: an empty object.
void empty_body(const RequestContext& context) { context.body().finish(); }

}  // namespace

// The handlers keep a reference to `services`, which must therefore outlive the router.
void add_client_routes(Router& router, Services& services) {
  // clients, and clientsWithSummary with summary=1; written as text, for lists of any length.
  router.add("GET", "/clients", "clients", Access::Owner, [&services](RequestContext& context) {
    // Both flags are read before the database is opened, so a wrong value is refused without any
    // query.
    const bool archived = flag(context, "archived");
    const bool with_summary = flag(context, "summary");
    const std::string& organization_id = context.identity().organization_id;
    std::string answer = services.database.read([&](Connection& db) {
      const std::vector<clients::Client> list = clients::list(db, organization_id, archived);
      // Stays empty unless summary=1 was asked. An organisation without clients can thus still be
      // told apart: with the flag the optional is set by `summaries`, without it there is no value
      // at all.
      std::optional<std::vector<clients::ClientSummary>> summaries;
      if (with_summary) summaries = clients::summaries(db, clients::service_seams(), organization_id, list);
      return clients::client_list_answer(list, summaries, iso_utc(services.clock.now()));
    });
    return Reply::file(std::move(answer), "application/json; charset=utf-8");
  });

  router.add("POST", "/clients", "createClient", Access::Owner, [&services](RequestContext& context) {
    JsonBody body = context.body();
    // The input is read before the write begins, so an error thrown here leaves the database
    // untouched.
    const clients::ClientInput input = clients::read_client_input(body);
    const std::string& organization_id = context.identity().organization_id;
    const TimePoint now = services.clock.now();
    const clients::Client client = services.database.write(
        [&](Connection& db) { return clients::create(db, organization_id, input, now); });
    return Reply::object(clients::client_json(client));
  });

  router.add("PUT", "/clients/{clientId}", "updateClient", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const clients::ClientInput input = clients::read_client_input(body);
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               const clients::Client saved = services.database.write([&](Connection& db) {
                 // The client is loaded inside the write, because `update` checks for
                 // anonymisation on the object it receives and copies its identifier and archived
                 // state from it.
                 const clients::Client client =
                     clients::require(db, organization_id, context.path_param("clientId"));
                 return clients::update(db, client, input, now);
               });
               return Reply::object(clients::client_json(saved));
             });

  router.add("GET", "/clients/{clientId}/overview", "clientOverview", Access::Owner,
             [&services](RequestContext& context) {
               const auto section = context.query("section");
               // No section at all is accepted and handed on as an empty optional. The check comes
               // before the lookup, so a request with both an unknown section and an unknown
               // client answers SECTION_INCONNUE.
               if (section && !clients::is_section_key(*section)) throw refused("SECTION_INCONNUE");
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               return services.database.read([&](Connection& db) {
                 const clients::Client client =
                     clients::require(db, organization_id, context.path_param("clientId"));
                 return Reply::object(clients::overview(db, clients::service_seams(), client, section, now));
               });
             });

  // One handler body serves both routes: the pass with true registers archive, the pass with false
  // registers restore. `archived` is captured by value because the loop variable is gone by the
  // time a request arrives.
  for (const bool archived : {true, false}) {
    router.add("POST", archived ? "/clients/{clientId}/archive" : "/clients/{clientId}/restore",
               archived ? "archiveClient" : "restoreClient", Access::Owner,
               [&services, archived](RequestContext& context) {
                 empty_body(context);
                 const std::string& organization_id = context.identity().organization_id;
                 const TimePoint now = services.clock.now();
                 services.database.write([&](Connection& db) {
                   const clients::Client client =
                       clients::require(db, organization_id, context.path_param("clientId"));
                   // A client already in the wanted state is left as it is, so repeating the
                   // request still answers with no content.
                   clients::set_archived(db, client, archived, now);
                 });
                 return Reply::no_content();
               });
  }

  router.add("POST", "/clients/{clientId}/anonymize", "anonymizeClient", Access::Owner,
             [&services](RequestContext& context) {
               empty_body(context);
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               services.database.write([&](Connection& db) {
                 const clients::Client client =
                     clients::require(db, organization_id, context.path_param("clientId"));
                 // Tested here although `anonymize` tests it too, since that second test would
                 // come only after `erase_person` has run.
                 if (client.anonymized()) throw conflict("CLIENT_ANONYMISE");
                 const clients::Seams seams = clients::service_seams();
                 // A refusal must be known before anything is erased; its text becomes the
                 // conflict code.
                 if (auto refusal = clients::anonymize_refusal(db, seams, client)) throw conflict(*refusal);
                 // Both calls receive the client as loaded above, still with its former name.
                 // `anonymize` needs that name to have it replaced in the search index, so the
                 // client must not be read again between the two.
                 clients::erase_person(db, seams, client, now);
                 clients::anonymize(db, client, now);
               });
               return Reply::no_content();
             });
}

}  // namespace ardoxa
