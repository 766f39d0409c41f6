/*
 * Checks the form of a delivered message first, then settles its fate inside a single write: the
 * recipient address gives the organisation, the sender is matched against its owner and allowed
 * list, the day's count is taken, and arrive() records the request. A malformed message is refused
 * with an error, while a well-formed one that is not wanted gets a normal answer with `kept` false
 * and a reason. The other route only flips the stored assistant state.
 */
#include "domains/requests/inbound_mail.h"

#include <algorithm>

#include "ardoxa/rules/validation/email_address.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "clock/local_date.h"
#include "domains/requests/request_channels.h"
#include "domains/requests/request_handling.h"
#include "domains/requests/request_reading.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa::requests {

namespace {

using nlohmann::json;

constexpr long long kMaxAttachments = 100;

json discarded(const char* why) { return {{"kept", false}, {"reason", why}, {"requestId", nullptr}}; }

}  // namespace

void add_inbound_mail_routes(Router& router, Services& services) {
  router.add(
      "POST", "/dev/inbound-email", "devInboundEmail", Access::Public, [&services](RequestContext& context) {
        JsonBody body = context.body();
        const std::string to = body.text("to");
        const std::string from = body.text("from");
        const std::string subject = body.optional_text("subject").value_or("");
        const std::string text = body.text("text");
        const long long attachments = body.optional_integer("attachments").value_or(0);
        body.finish();
        if (attachments < 0 || attachments > kMaxAttachments) throw refused("PIECES_INVALIDES");
        // The subject may be empty but the text needs at least one character; it is the cleaned
        // values, not the raw ones, that reach the request.
        const auto cleaned_subject = rules::CheckText(rules::TextField(0, 300), subject);
        const auto cleaned_text = rules::CheckText(rules::TextField(1, kMaxText, true), text);
        if (!cleaned_subject.ok() || !cleaned_text.ok()) throw refused("TEXTE_INVALIDE");
        // An address that cannot be normalised is not an error here: without `address` the answer
        // is ADRESSE_INCONNUE, and without `sender` it is EXPEDITEUR_INCONNU.
        const auto sender = rules::NormalizeEmail(from);
        const auto address = rules::NormalizeEmail(to);
        const TimePoint now = services.clock.now();
        return services.database.write([&](Connection& db) {
          const auto organization_id = address ? organization_of_address(db, *address) : std::nullopt;
          if (!organization_id) return Reply::object(discarded("ADRESSE_INCONNUE"));
          const auto owner = accounts::owner_of(db, *organization_id);
          const std::vector<std::string> allowed = senders(db, *organization_id);
          const bool known = sender && ((owner && owner->email == *sender) ||
                                        std::find(allowed.begin(), allowed.end(), *sender) != allowed.end());
          if (!known) return Reply::object(discarded("EXPEDITEUR_INCONNU"));
          // This check both tests and counts, so it comes after the others: mail from an unknown
          // sender must not use up the day's allowance. The day is the organisation's local date,
          // so the count restarts at its own midnight rather than at midnight UTC.
          if (!count_inbound(db, *address, local_date(now, zone_of(db, *organization_id)))) {
            return Reply::object(discarded("TROP_POUR_AUJOURD_HUI"));
          }
          const Arrival arrival{.organization_id = *organization_id,
                                .source = kFromEmail,
                                .subject = cleaned_subject.value(),
                                .wanted = cleaned_text.value(),
                                .attachments_count = attachments};
          return Reply::object(
              {{"kept", true}, {"reason", nullptr}, {"requestId", arrive(db, arrival, now).id}});
        });
      });

  router.add("POST", "/dev/assistant", "devAssistant", Access::Public, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const bool online = body.boolean("online");
    body.finish();
    services.database.write([&](Connection& db) { set_assistant_online(db, online); });
    return Reply::object({{"online", online}});
  });
}

}  // namespace ardoxa::requests
