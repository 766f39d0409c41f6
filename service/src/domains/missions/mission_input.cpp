/*
 * Turns the JSON body of a mission into a MissionInput or refuses it with a code. It works in
 * three passes: every key is read and the body closed, each value is checked by itself, then the
 * schedule is checked as a whole. The first failure throws, so the order of the checks decides
 * which code the sender sees. Nothing here reads the database, so whether the client, quote or
 * assignees exist is left to the caller.
 */
#include "domains/missions/mission_input.h"

#include <algorithm>

#include "ardoxa/rules/validation/calendar_date.h"
#include "ardoxa/rules/validation/mission_schedule.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "http/api_error.h"

namespace ardoxa::missions {

namespace {

using nlohmann::json;

constexpr size_t kMostSteps = 12;
constexpr size_t kMostAssignees = 50;

// The code of each message of the schedule rule.
std::string schedule_code(const std::string& message) {
  // The messages are matched against the rule's own constants, and whatever matches none of the
  // four takes the last code. A new message in the rule needs its own line here, or it would be
  // reported as a last day given with an hour.
  if (message == rules::kTimeWithoutDate) return "HEURE_SANS_DATE";
  if (message == rules::kDurationWithoutTime) return "DUREE_SANS_HEURE";
  if (message == rules::kLastDayWithoutDate) return "DERNIER_JOUR_SANS_DATE";
  if (message == rules::kLastDayOutOfBounds) return "DERNIER_JOUR_HORS_LIMITES";
  return "DERNIER_JOUR_AVEC_HEURE";
}

// Gives back the checked value, not the one sent, so callers must store the result. The rule's own
// message is replaced by the route's code.
template <typename T>
T passed(const rules::Checked<T>& checked, const char* code) {
  if (!checked.ok()) throw refused(code);
  return checked.value();
}

// An absent id passes through unchanged; only the form of a given one is checked.
std::optional<std::string> optional_id(const std::optional<std::string>& value) {
  if (value && !rules::IsUuid(*value)) throw refused("IDENTIFIANT_INVALIDE");
  return value;
}

std::optional<std::string> optional_date(const std::optional<std::string>& value) {
  if (value && !rules::CheckDate2000(*value).ok()) throw refused("DATE_INVALIDE");
  return value;
}

// An absent list and an empty one give the same result, no steps. One bad step refuses the whole
// list.
std::vector<std::string> steps_of(const std::optional<json>& given) {
  std::vector<std::string> steps;
  if (!given) return steps;
  if (given->size() > kMostSteps) throw refused("ETAPES_INVALIDES");
  for (const json& step : *given) {
    if (!step.is_string()) throw refused("ETAPES_INVALIDES");
    steps.push_back(
        passed(rules::CheckText(rules::TextField(1, 120), step.get<std::string>()), "ETAPES_INVALIDES"));
  }
  return steps;
}

std::vector<std::string> assignees_of(const std::optional<json>& given) {
  std::vector<std::string> ids;
  if (!given) return ids;
  // Counts the entries as sent, before duplicates are dropped: 51 entries are refused even if they
  // repeat one id.
  if (given->size() > kMostAssignees) throw refused("SALARIES_INVALIDES");
  for (const json& id : *given) {
    if (!id.is_string() || !rules::IsUuid(id.get<std::string>())) throw refused("SALARIES_INVALIDES");
    const std::string value = id.get<std::string>();
    // Keeps the first occurrence and the order sent: A, B, A becomes A, B.
    if (std::find(ids.begin(), ids.end(), value) == ids.end()) ids.push_back(value);
  }
  return ids;
}

}  // namespace

MissionInput read_mission_input(JsonBody& body) {
  const std::string title = body.text("title");
  const auto client_id = body.optional_text("clientId");
  const auto quote_id = body.optional_text("quoteId");
  const auto place = body.optional_text("place");
  const auto contact_name = body.optional_text("contactName");
  const auto contact_phone = body.optional_text("contactPhone");
  const auto scheduled_on = body.optional_text("scheduledOn");
  const auto steps = body.optional_array("steps");
  const auto instructions = body.optional_text("instructions");
  const auto assignees = body.optional_array("assignees");
  const auto start_time = body.optional_text("startTime");
  const auto duration = body.optional_integer("durationMinutes");
  const auto ends_on = body.optional_text("endsOn");
  // Must follow the last read above, since a key not yet asked for would count as unknown. A new
  // field has to be read before this call.
  body.finish();

  MissionInput input;
  input.title = passed(rules::CheckText(rules::TextField(1, 120), title), "TITRE_INVALIDE");
  input.client_id = optional_id(client_id);
  input.quote_id = optional_id(quote_id);
  input.place = passed(rules::CheckOptionalText(rules::OptionalText(300, true), place), "LIEU_INVALIDE");
  input.contact_name =
      passed(rules::CheckOptionalText(rules::OptionalText(80), contact_name), "CONTACT_INVALIDE");
  input.contact_phone =
      passed(rules::CheckOptionalText(rules::OptionalText(20), contact_phone), "TELEPHONE_INVALIDE");
  input.scheduled_on = optional_date(scheduled_on);
  input.steps = steps_of(steps);
  input.instructions =
      passed(rules::CheckOptionalText(rules::OptionalText(1000, true), instructions), "CONSIGNES_INVALIDES");
  input.assignees = assignees_of(assignees);
  // The form of the time is settled here; whether it may stand without a date is left to the
  // schedule rule below.
  if (start_time && !rules::IsClockTime(*start_time)) throw refused("HEURE_INVALIDE");
  input.start_time = start_time;
  // Both ends are accepted: 15 minutes, and 1440, which is 24 * 60, a full day.
  if (duration && (*duration < 15 || *duration > 1440)) throw refused("DUREE_INVALIDE");
  input.duration_minutes = duration;
  input.ends_on = optional_date(ends_on);

  // Runs last because it compares fields that must each be valid already, such as the planned day
  // and the last day.
  const auto failures = rules::CheckMissionSchedule(
      {input.scheduled_on, input.start_time, input.duration_minutes, input.ends_on});
  // Several rules can fail together, but one code is sent, that of the first failure.
  if (!failures.empty()) throw refused(schedule_code(failures.front().message));
  return input;
}

}  // namespace ardoxa::missions
