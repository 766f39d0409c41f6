/*
 * Registers two reading routes for field users and one route that receives a report as a raw body.
 * Sending goes through two stages: a plain read that recognises a report already stored, then a
 * write that looks again, checks the mission, the capture time and the rate, and inserts. Header
 * and content checks sit between the two, so a malformed upload is refused without opening a
 * write. The report's identifier and the digest of its bytes together decide whether a repeat is
 * the same report or a conflict.
 */
#include "domains/missions/field_routes.h"

#include <chrono>

#include "clock/iso_time.h"
#include "crypto/digest.h"
#include "domains/missions/field_missions.h"
#include "domains/missions/mission_store.h"
#include "domains/missions/report_store.h"
#include "domains/missions/report_upload.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using namespace std::chrono_literals;

// A capture may be dated a little ahead of the service's clock (a phone's
// clock drifts), never further; and it is no longer taken a month after.
constexpr auto kLargestClockLead = 10min;
// 24 * 30 is 720 hours, counted back from the moment of reception and not from a calendar month.
constexpr auto kOldestCapture = std::chrono::hours(24 * 30);

// Both reading routes call this first, so an owner or any other role gets the 403 before the
// database is read.
const Identity& field_user(const RequestContext& context) {
  const Identity& caller = context.identity();
  if (caller.role != "FIELD") throw ApiError(403, "RESERVE_AUX_SALARIES");
  return caller;
}

// The answer to a report the service already has under this identifier: the
// same report again, or a conflict when the bytes or the mission differ.
Reply known_report(const missions::Report& known, const std::string& mission_id, const std::string& digest,
                   const Identity& caller) {
  // The author counts too: the same identifier and bytes sent by another user give a conflict, not
  // a view of the first user's report.
  if (known.mission_id != mission_id || known.sha256 != digest || known.author_id != caller.user_id) {
    throw conflict("CONFLIT");
  }
  return Reply::object(missions::report_json(known));
}

}  // namespace

void add_field_routes(Router& router, Services& services) {
  router.add("GET", "/field/missions", "fieldMissions", Access::Session,
             [&services](RequestContext& context) {
               const Identity& caller = field_user(context);
               return services.database.read([&](Connection& db) {
                 return Reply::object(
                     {{"missions", missions::field_missions(db, caller.organization_id, caller.user_id)}});
               });
             });

  router.add("GET", "/field/missions/{missionId}", "fieldMission", Access::Session,
             [&services](RequestContext& context) {
               const Identity& caller = field_user(context);
               return services.database.read([&](Connection& db) {
                 auto mission = missions::field_mission(db, caller.organization_id, caller.user_id,
                                                        context.path_param("missionId"));
                 // The read gives nothing both for a missing mission and for one assigned to
                 // others, so both answer not found.
                 if (!mission) throw not_found();
                 return Reply::object(*mission);
               });
             });

  router.add(
      "POST", "/missions/{missionId}/reports", "sendReport", Access::Session,
      [&services](RequestContext& context) {
        const Identity& caller = context.identity();
        const std::string& bytes = context.raw_body();
        const std::string report_id = missions::report_id_of(context.request());
        const std::string mission_id = context.path_param("missionId");
        // Computed over the bytes exactly as received, before any check, because both lookups
        // below compare it with the stored digest.
        const std::string digest = sha256_hex(bytes);
        // A resend whose first answer was lost is recognised before anything
        // else is checked: it succeeds again even once the mission is closed.
        if (const auto known = services.database.read([&](Connection& db) {
              return missions::find_report(db, caller.organization_id, report_id);
            })) {
          return known_report(*known, mission_id, digest, caller);
        }
        // A new report only: a known one has already been answered, so its headers and content are
        // not examined again.
        const missions::ReportHeaders headers = missions::report_headers_of(context.request());
        const missions::ReportContent content =
            missions::check_content(context.request().header("Content-Type"), bytes, headers.duration_ms);
        // One reading of the clock serves the capture limits, the rate check and received_at, so
        // they cannot disagree with each other.
        const TimePoint now = services.clock.now();
        return services.database.write([&](Connection& db) {
          // Looked up again inside the write, because the same report may have been stored since
          // the read above. Without this a second sending in parallel would reach the insert with
          // an identifier already taken.
          if (const auto known = missions::find_report(db, caller.organization_id, report_id)) {
            return known_report(*known, mission_id, digest, caller);
          }
          const auto mission = missions::find(db, caller.organization_id, mission_id);
          // The owner may report on any mission of the organisation without being assigned. Anyone
          // else unassigned gets the same answer as for a mission that does not exist.
          if (!mission || (!caller.is_owner() && !missions::is_assigned(db, mission_id, caller.user_id))) {
            throw not_found();
          }
          if (!mission->open()) throw conflict("FERMEE");
          // Both limits are themselves accepted. Received at 12:00, a capture dated 12:10 passes
          // and one dated 12:11 is refused.
          if (headers.captured_at > now + kLargestClockLead) throw ApiError(422, "HEURE_FUTURE");
          if (headers.captured_at < now - kOldestCapture) throw ApiError(422, "TROP_ANCIENNE");
          // Comes after both lookups, so sending a known report again is not stopped by the rate.
          missions::check_report_rate(db, caller.user_id, now);
          missions::Report report;
          report.id = report_id;
          report.organization_id = caller.organization_id;
          report.mission_id = mission_id;
          report.author_id = caller.user_id;
          report.kind = content.kind;
          report.content_type = content.content_type;
          report.sha256 = digest;
          report.size = static_cast<long long>(bytes.size());
          report.captured_at = headers.captured_at_text;
          report.received_at = iso_utc(now);
          // The duration is kept for voice notes alone; for another kind the header's value is
          // dropped. Building a std::string makes this a comparison of text, not of addresses.
          if (content.kind == std::string(missions::kVoiceNote)) report.duration_ms = headers.duration_ms;
          missions::insert_report(db, report, bytes);
          // Made from the same structure that was inserted, through the same function as
          // known_report, so a first answer and a repeated one have the same form.
          return Reply::object(missions::report_json(report));
        });
      },
      {.max_body = missions::kLargestVoiceNote});
}

}  // namespace ardoxa
