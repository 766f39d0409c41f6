/*
 * Receives a user's feedback, stores it and mails it to the feedback address. The body is read and
 * cleaned first; the limits, the insert and the lookup of the organisation's name then share one
 * database write, and the message is sent after it. The stored rows themselves serve as the
 * counters for the limits, so no separate tally is kept.
 */
#include "domains/feedback/feedback_routes.h"

#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/feedback/feedback_rules.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using namespace std::chrono;

// Seconds until fewer than `limit.count` messages remain in the window, or
// none while under the limit.
std::optional<long long> over_limit(Connection& db, const char* column, const std::string& id,
                                    const feedback::Limit& limit, TimePoint now) {
  // Skips the newest count - 1 messages in the window; if one more exists, the limit is reached.
  // With a limit of 5, the offset is 4 and the row is the fifth newest. The column name is joined
  // into the SQL because a placeholder can stand only for a value, so callers must pass a fixed
  // name.
  auto row = db.prepare(std::string("SELECT created_at FROM feedback WHERE ") + column +
                        " = ? AND created_at > ? ORDER BY created_at DESC LIMIT 1 OFFSET ?");
  // Times are compared as text, so this bound must be written by the same iso_utc as the stored
  // created_at.
  row.bind_all(id, iso_utc(now - limit.window), static_cast<long long>(limit.count - 1));
  if (!row.step()) return std::nullopt;
  const auto oldest_counted = parse_iso_utc(row.text(0));
  if (!oldest_counted) return std::nullopt;
  // The wait ends when that message leaves the window. With a one-hour window, a message from
  // 10:00:00 and now at 10:20:00, this gives 2400 + 1 = 2401 seconds; the extra second covers the
  // fraction the cast drops.
  return duration_cast<seconds>(*oldest_counted + limit.window - now).count() + 1;
}

std::string kind_label(const std::string& kind) {
  return kind == "SOUCI" ? "Signaler un souci" : "Proposer une amélioration";
}

}  // namespace

void add_feedback_routes(Router& router, Services& services) {
  router.add("POST", "/feedback", "sendFeedback", Access::Session, [&services](RequestContext& context) {
    JsonBody body = context.body();
    feedback::Submitted submitted;
    submitted.kind = body.text("kind");
    submitted.message = body.text("message");
    submitted.screen = body.optional_text("screen");
    submitted.app_version = body.optional_text("appVersion");
    submitted.platform = body.text("platform");
    body.finish();
    const feedback::Submitted kept = feedback::clean(std::move(submitted));

    const Identity& who = context.identity();
    const TimePoint now = services.clock.now();
    const std::string organization_name = services.database.write([&](Connection& db) {
      // The first limit reached sets the wait, so a later one may still refuse the next attempt.
      // Throwing before the insert means a refused message is not stored and does not count.
      for (const auto& [column, id, limit] :
           {std::tuple{"user_id", who.user_id, feedback::kPerUserHour},
            std::tuple{"user_id", who.user_id, feedback::kPerUserDay},
            std::tuple{"organization_id", who.organization_id, feedback::kPerOrganizationDay}}) {
        if (auto wait = over_limit(db, column, id, limit, now)) throw too_many("TROP_DE_RETOURS", *wait);
      }
      db.prepare("INSERT INTO feedback (id, organization_id, user_id, kind, message, screen, app_version,"
                 " platform, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
          .bind_all(new_uuid(), who.organization_id, who.user_id, kept.kind, kept.message, kept.screen,
                    kept.app_version, kept.platform, iso_utc(now))
          .run();
      const auto organization = accounts::find_organization(db, who.organization_id);
      // A missing organisation leaves the name empty in the mail; the feedback is still kept.
      return organization ? organization->name : std::string();
    });

    // Sent outside the write, once the row is stored. A user without an email address is marked
    // "(salarié)", and an absent screen or version leaves its line blank.
    services.mailbox.send_message(
        kFeedbackAddress, "Retour Ardoxa : " + kind_label(kept.kind),
        "De : " + who.display_name + (who.email ? " <" + *who.email + ">" : std::string(" (salarié)")) +
            "\nEntreprise : " + organization_name + "\nÉcran : " + kept.screen.value_or("") +
            "\nVersion : " + kept.app_version.value_or("") + "\nAppareil : " + kept.platform + "\n\n" +
            kept.message + "\n");
    return Reply::no_content();
  });
}

}  // namespace ardoxa
