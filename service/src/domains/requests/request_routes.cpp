/*
 * Registers the owner's HTTP routes for requests, their replies, the inbound e-mail address and
 * the public request link. A handler reads and checks its input, then does its work inside one
 * database call and answers with the state found there. Routes that depend on how far a reading
 * has come call `advance_readings` before loading the request, which is why several GET routes
 * open the database for writing. `change_request` holds the sequence shared by the simple actions
 * on one request.
 */
#include "domains/requests/request_routes.h"

#include <algorithm>

#include "ardoxa/rules/validation/email_address.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "domains/clients/client_store.h"
#include "domains/requests/request_channels.h"
#include "domains/requests/request_handling.h"
#include "domains/requests/request_reading.h"
#include "domains/requests/request_replies.h"
#include "domains/requests/request_store.h"
#include "http/api_error.h"

namespace ardoxa::requests {

namespace {

using nlohmann::json;

// A client id that no longer leads to a client is not an error: the id is still shown and
// `clientName` is null.
json record(Connection& db, const Request& request) {
  std::optional<std::string> client_name;
  if (request.client_id) {
    if (const auto client = clients::find(db, request.organization_id, *request.client_id))
      client_name = client->name;
  }
  return request_json(request, zone_of(db, request.organization_id), client_name);
}

// The service's own address as the caller reached it (a loopback name: the
// server refuses any other host).
std::string base_of(const RequestContext& context) { return "http://" + context.request().header("host"); }

// A change of one request: it is read up to now first, then `change` runs,
// and the request is answered as it is then.
template <typename Change>
Reply change_request(Services& services, RequestContext& context, Change change) {
  context.body().finish();
  const std::string& organization_id = context.identity().organization_id;
  // The time is taken once, so the readings are moved on and the change is dated at the same
  // instant.
  const TimePoint now = services.clock.now();
  return services.database.write([&](Connection& db) {
    // This must come before the request is loaded. Loaded first, `request` would hold the state
    // from before the reading moved, and the change would judge, and perhaps save, outdated
    // values.
    advance_readings(db, now);
    Request request = require(db, organization_id, context.path_param("requestId"));
    change(db, request, now);
    // The answer is built from the same object that `change` received by reference, not from a
    // second load, so a change has to update `request` along with what it stores.
    return Reply::object(record(db, request));
  });
}

std::vector<std::string> cleaned_senders(const json& given) {
  if (!given.is_array()) throw refused("TYPE_INVALIDE");
  std::vector<std::string> list;
  for (const json& typed : given) {
    if (!typed.is_string()) throw refused("TYPE_INVALIDE");
    const std::string text = typed.get<std::string>();
    // Blank entries, such as an empty row of a form, are skipped rather than refused. One
    // malformed address, though, refuses the whole list.
    if (text.find_first_not_of(" \t") == std::string::npos) continue;
    const auto email = rules::NormalizeEmail(text);
    if (!email) throw refused("EMAIL_INVALIDE");
    // Duplicates are compared after normalisation, so two spellings that normalise to the same
    // address count once, at the place of the first.
    if (std::find(list.begin(), list.end(), *email) == list.end()) list.push_back(*email);
  }
  // The limit applies to what is left after blanks and duplicates: `kMaxSenders` distinct
  // addresses plus one repeated address still pass.
  if (list.size() > kMaxSenders) throw refused("TROP_D_ADRESSES");
  return list;
}

}  // namespace

// The handlers keep a reference to `services`, which must therefore outlive the router.
void add_request_routes(Router& router, Services& services) {
  router.add("GET", "/requests", "requests", Access::Owner, [&services](RequestContext& context) {
    // Without the parameter the active requests are listed. Any other unknown value is refused
    // rather than treated as the default, so a misspelt one does not show the wrong list.
    const std::string set = context.query("etat").value_or("actives");
    if (set != "actives" && set != "ignorees") throw refused("PARAMETRE_INVALIDE");
    const std::string& organization_id = context.identity().organization_id;
    const TimePoint now = services.clock.now();
    // Listing needs a write because it may move readings on; the list then shows the states and
    // summaries they have reached by now.
    return services.database.write([&](Connection& db) {
      advance_readings(db, now);
      // The zone belongs to the organisation, so one lookup serves the whole list.
      const std::string zone = zone_of(db, organization_id);
      json list = json::array();
      for (const Request& request : list_requests(db, organization_id, set == "ignorees")) {
        list.push_back(summary_json(request, zone));
      }
      return Reply::object({{"requests", std::move(list)}});
    });
  });

  router.add("GET", "/requests/count", "requestsCount", Access::Owner, [&services](RequestContext& context) {
    // A plain read: counting moves no reading on, and leaves that to the routes that show
    // requests.
    return services.database.read([&](Connection& db) {
      return Reply::object({{"nouvelles", count_new(db, context.identity().organization_id)}});
    });
  });

  router.add("POST", "/requests/paste", "pasteRequest", Access::Owner, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const std::string typed = body.text("text");
    body.finish();
    // The text must hold at least 1 and at most `kMaxText` characters. What is stored is the
    // checked value, not the raw text of the body.
    const auto text = rules::CheckText(rules::TextField(1, kMaxText, true), typed);
    if (!text.ok()) throw refused("TEXTE_INVALIDE");
    const TimePoint now = services.clock.now();
    // Contact, form items and wished date stay at their defaults, since a pasted e-mail has no
    // form behind it; the contact details are left for the reading to find.
    const Arrival arrival{
        .organization_id = context.identity().organization_id, .source = kPasted, .wanted = text.value()};
    return services.database.write([&](Connection& db) {
      return Reply::object({{"id", arrive(db, arrival, now).id}});
    });
  });

  router.add("GET", "/requests/{requestId}", "request", Access::Owner, [&services](RequestContext& context) {
    const std::string& organization_id = context.identity().organization_id;
    const TimePoint now = services.clock.now();
    return services.database.write([&](Connection& db) {
      // Without this, a screen that keeps asking for the request would see its reading stand still
      // until some other route moved it on.
      advance_readings(db, now);
      return Reply::object(record(db, require(db, organization_id, context.path_param("requestId"))));
    });
  });

  router.add("POST", "/requests/{requestId}/open", "openRequest", Access::Owner,
             [&services](RequestContext& context) { return change_request(services, context, open); });
  router.add("POST", "/requests/{requestId}/ignore", "ignoreRequest", Access::Owner,
             [&services](RequestContext& context) { return change_request(services, context, ignore); });
  router.add("POST", "/requests/{requestId}/reopen", "reopenRequest", Access::Owner,
             [&services](RequestContext& context) { return change_request(services, context, reopen); });
  // As `change_request` first moves the due readings on, a reading whose time has come is finished
  // before `read_again` judges it. The owner then gets the answer for a request already read, not
  // for one in progress.
  router.add("POST", "/requests/{requestId}/read", "readRequest", Access::Owner,
             [&services](RequestContext& context) { return change_request(services, context, read_again); });
  router.add("POST", "/requests/{requestId}/client", "requestClient", Access::Owner,
             [&services](RequestContext& context) { return change_request(services, context, make_client); });

  router.add("PUT", "/requests/{requestId}/contact", "saveRequestContact", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               // The contact is read from the body before the database is opened, so a body
               // refused here leaves the request untouched.
               const Contact contact = read_contact(body);
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               return services.database.write([&](Connection& db) {
                 Request request = require(db, organization_id, context.path_param("requestId"));
                 save_contact(db, request, contact, now);
                 return Reply::object(record(db, request));
               });
             });

  // Written out instead of using `change_request` because the answer is the id of the quote, not
  // the record of the request. The readings still move on first, so the quote is made from the
  // request as it stands now.
  router.add("POST", "/requests/{requestId}/quote", "requestQuote", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               return services.database.write([&](Connection& db) {
                 advance_readings(db, now);
                 Request request = require(db, organization_id, context.path_param("requestId"));
                 return Reply::object({{"quoteId", make_quote(db, request, now)}});
               });
             });

  // The draft itself is not stored: asking again composes a new one, whose slot may differ if the
  // agenda has changed. The write is for the readings.
  router.add("GET", "/requests/{requestId}/reply", "requestReply", Access::Owner,
             [&services](RequestContext& context) {
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               return services.database.write([&](Connection& db) {
                 advance_readings(db, now);
                 const Request request = require(db, organization_id, context.path_param("requestId"));
                 return Reply::object(reply_draft(db, request, now));
               });
             });

  router.add("POST", "/requests/{requestId}/reply", "createRequestReply", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               TypedReply reply{body.text("subject"), body.text("text"), body.optional_text("slotStartsAt")};
               body.finish();
               // The checks run in the order subject, text, slot, and the first failure decides
               // the code, so a reply with several faults reports one at a time. The subject is
               // limited to 200 characters.
               if (!rules::CheckText(rules::MailSubject(200), reply.subject).ok())
                 throw refused("OBJET_INVALIDE");
               if (!rules::CheckText(rules::MailBody(), reply.text).ok()) throw refused("TEXTE_INVALIDE");
               // The slot is optional, and only its form is checked here. Whether it is still free
               // is decided in `create_reply`, inside the write that records it.
               if (reply.slot_starts_at && !rules::IsInstant(*reply.slot_starts_at))
                 throw refused("CRENEAU_INVALIDE");
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               return services.database.write([&](Connection& db) {
                 const Request request = require(db, organization_id, context.path_param("requestId"));
                 return Reply::object({{"actionId", create_reply(db, request, reply, now)}});
               });
             });

  router.add("POST", "/requests/{requestId}/reply/next", "requestReplyNext", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const std::string action_id = body.text("actionId");
               body.finish();
               // A malformed id gets the same answer as an unknown one, and the database is not
               // asked for it.
               if (!rules::IsUuid(action_id)) throw not_found();
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               return services.database.write([&](Connection& db) {
                 const Request request = require(db, organization_id, context.path_param("requestId"));
                 // This one call both rejects the waiting reply and returns the next draft, so the
                 // client must save that draft through the reply route for it to become an action.
                 return Reply::object(next_reply(db, request, action_id, now));
               });
             });

  // The inbound address and the request link.
  router.add("GET", "/requests/inbound", "inboundAddress", Access::Owner,
             [&services](RequestContext& context) {
               return services.database.read([&](Connection& db) {
                 return Reply::object(inbound_json(db, context.identity().organization_id));
               });
             });
  router.add("POST", "/requests/inbound/renew", "renewInboundAddress", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               return services.database.write([&](Connection& db) {
                 // The address is read back after the renewal, within the same write, so the
                 // answer shows the new one and not the one just replaced.
                 renew_inbound(db, organization_id, now);
                 return Reply::object(inbound_json(db, organization_id));
               });
             });
  router.add("POST", "/requests/inbound/revoke", "revokeInboundAddress", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const std::string& organization_id = context.identity().organization_id;
               return services.database.write([&](Connection& db) {
                 // The answer has the same shape as that of the GET route, so a screen can show
                 // the state after the revocation without asking again.
                 revoke_inbound(db, organization_id);
                 return Reply::object(inbound_json(db, organization_id));
               });
             });
  router.add("PUT", "/requests/inbound/senders", "setInboundSenders", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const auto given = body.optional_array("senders");
               body.finish();
               // A missing list is refused, whereas an empty array is accepted and stores an empty
               // list. This keeps a forgotten field from wiping the senders.
               if (!given) throw refused("CHAMP_MANQUANT");
               // The list is cleaned before the write begins, so one bad address leaves the stored
               // senders as they were.
               const std::vector<std::string> list = cleaned_senders(*given);
               const std::string& organization_id = context.identity().organization_id;
               return services.database.write([&](Connection& db) {
                 set_senders(db, organization_id, list);
                 return Reply::object(inbound_json(db, organization_id));
               });
             });

  router.add("GET", "/requests/link", "requestLink", Access::Owner, [&services](RequestContext& context) {
    return services.database.read([&](Connection& db) {
      // The link is built on the host and port the caller used: a Host header of "localhost:8080"
      // gives a link on port 8080, and the same service reached by another name gives a link with
      // that name.
      return Reply::object(link_json(db, context.identity().organization_id, base_of(context)));
    });
  });
  router.add("POST", "/requests/link/renew", "renewRequestLink", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const std::string& organization_id = context.identity().organization_id;
               const TimePoint now = services.clock.now();
               return services.database.write([&](Connection& db) {
                 // Renewing comes before `link_json`, which reads the link from the database; the
                 // other order would answer with the old link.
                 renew_link(db, organization_id, now);
                 return Reply::object(link_json(db, organization_id, base_of(context)));
               });
             });
  router.add("POST", "/requests/link/revoke", "revokeRequestLink", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const std::string& organization_id = context.identity().organization_id;
               return services.database.write([&](Connection& db) {
                 // The same order holds here: the answer must describe the link as it is once
                 // revoked.
                 revoke_link(db, organization_id);
                 return Reply::object(link_json(db, organization_id, base_of(context)));
               });
             });
}

}  // namespace ardoxa::requests
