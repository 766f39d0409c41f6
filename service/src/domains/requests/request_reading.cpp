/*
 * Takes a request from arrival to its assessed state. arrive() stores it with the time of its next
 * reading step, and advance_readings() must then be called for due steps to happen, as nothing
 * here runs by itself. The final step reads the text, completes the contact and, unless the mail
 * is unwanted, sets a light: red when the customer must be asked something, orange when stock,
 * hours or agenda stand in the way, green otherwise. The state and step time live in the stored
 * request, so progress doesn't depend on memory kept between calls.
 */
#include "domains/requests/request_reading.h"

#include <algorithm>
#include <map>

#include "clock/iso_time.h"
#include "clock/local_date.h"
#include "crypto/random.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/requests/free_slots.h"
#include "domains/requests/request_reader.h"
#include "domains/requests/request_store.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa::requests {

namespace {

using nlohmann::json;

// The two delays add up: a request that arrives at 10:00:00 starts at 10:00:01 and is read at
// 10:00:05 at the earliest.
constexpr std::chrono::seconds kToStart{1};
constexpr std::chrono::seconds kToFinish{4};
// Used when no line of the request tells how long the work takes.
constexpr long long kDefaultMinutes = 60;

// Absent values are written as null rather than left out, because work_minutes() looks up "itemId"
// and "qtyMilli" on each line.
json line_json(const ReadLine& line) {
  return {{"itemId", line.item_id ? json(*line.item_id) : json(nullptr)},
          {"label", line.label},
          {"qtyMilli", line.qty_milli ? json(*line.qty_milli) : json(nullptr)},
          {"unit", line.unit ? json(*line.unit) : json(nullptr)}};
}

// The last question serves any other reason, in practice PAS_CLAIR; QUANTITE gets its own question
// in assess(), as it names the items.
const char* question_for(const std::string& reason) {
  if (reason == "VIDE") return "Pouvez-vous nous préciser les travaux que vous souhaitez faire réaliser ?";
  if (reason == "NON_RELIE")
    return "Pouvez-vous nous décrire un peu plus précisément les travaux souhaités ?";
  return "Pouvez-vous nous en dire un peu plus sur votre besoin, et pour quand ?";
}

std::string joined_labels(const std::vector<std::string>& labels) {
  std::string text;
  for (const std::string& label : labels) text += (text.empty() ? "" : ", ") + label;
  return text;
}

// Fills gaps only: a detail the request already has wins over one found in the text, and a
// confirmed contact isn't touched at all.
void fill_contact(Request& request, const Contact& found) {
  if (request.contact_confirmed) return;
  if (!request.contact.name) request.contact.name = found.name;
  if (!request.contact.email) request.contact.email = found.email;
  if (!request.contact.phone) request.contact.phone = found.phone;
  if (!request.contact.address) request.contact.address = found.address;
}

// The light and the detail of a read request.
void assess(Connection& db, Request& request, const TextReading& text, TimePoint now) {
  const std::string zone = zone_of(db, request.organization_id);
  const std::string today = local_date(now, zone);
  std::map<std::string, catalogue::Item> items;
  for (catalogue::Item& item : catalogue::list_items(db, request.organization_id, false)) {
    // The pair builds its key before its value, so the id is copied before the item is moved from.
    items.emplace(item.id, std::move(item));
  }
  std::vector<ReadLine> lines;
  for (const FormItem& picked : request.form_items) {
    // A picked entry without an id, or whose item isn't in the list, keeps its label but has no
    // item; that leads to the NON_RELIE light below.
    if (!picked.item_id || !items.count(*picked.item_id)) {
      lines.push_back({std::nullopt, picked.label, quantity_milli(picked.qty), std::nullopt});
      continue;
    }
    const catalogue::Item& item = items.at(*picked.item_id);
    lines.push_back({item.id, item.fields.label, quantity_milli(picked.qty), item.fields.unit});
  }
  for (const ReadLine& line : text.lines) {
    // Items picked in the form come first and keep the form's quantity, even when the text gives
    // another for the same item.
    const bool known = std::any_of(lines.begin(), lines.end(),
                                   [&](const ReadLine& other) { return other.item_id == line.item_id; });
    if (!known) lines.push_back(line);
  }

  // Every key is present from the start, so the detail has the same shape whatever the light.
  json detail = {{"reason", nullptr},     {"lines", json::array()}, {"missing", json::array()},
                 {"restockKnown", false}, {"slot", nullptr},        {"staleAgenda", nullptr},
                 {"question", nullptr}};
  for (const ReadLine& line : lines) detail["lines"].push_back(line_json(line));
  auto red = [&](const std::string& reason, const std::string& question) {
    request.light = "ROUGE";
    detail["reason"] = reason;
    detail["question"] = question;
  };

  std::vector<std::string> unquantified;
  for (const ReadLine& line : lines) {
    if (!line.qty_milli) unquantified.push_back(line.label);
  }
  const bool unlinked =
      std::any_of(lines.begin(), lines.end(), [](const ReadLine& line) { return !line.item_id; });
  // The order matters: the last branch dereferences the item id and quantity of each line, which
  // the tests before it guarantee. Only the first problem found is asked about.
  if (lines.empty()) {
    // Under eight words the text counts as empty, even if it names some work: "Bonjour, merci de
    // me rappeler" has five.
    const std::string reason = text.words < 8 ? "VIDE" : text.asks_work ? "NON_RELIE" : "PAS_CLAIR";
    red(reason, question_for(reason));
  } else if (unlinked) {
    red("NON_RELIE", question_for("NON_RELIE"));
  } else if (!unquantified.empty()) {
    red("QUANTITE", "Quelle quantité faut-il prévoir pour : " + joined_labels(unquantified) + " ?");
  } else {
    // Stock first: what must be ordered pushes the first possible day.
    std::vector<std::string> missing;
    bool restock_known = true;
    long long restock_days = 0;
    for (const ReadLine& line : lines) {
      const catalogue::Item& item = items.at(*line.item_id);
      // With 5000 in stock and 3000 reserved, 2000 are free, so a line of 3000 is missing. Items
      // that aren't articles have no stock to check.
      if (!item.is_article() || item.physical_milli - item.reserved_milli >= *line.qty_milli) continue;
      missing.push_back(item.fields.label);
      if (item.fields.restock_days) {
        // The slowest article decides, since the work needs them all.
        restock_days = std::max(restock_days, *item.fields.restock_days);
      } else {
        restock_known = false;
      }
    }
    const WorkWeek week = work_week(db, request.organization_id);
    const long long minutes = work_minutes(db, request.organization_id, detail["lines"]);
    // A wished date already past is brought up to today.
    const std::string wished_from = std::max(today, request.wished.from.value_or(today));
    std::optional<Slot> slot;
    if (!missing.empty()) {
      request.light = "ORANGE";
      detail["reason"] = "STOCK";
      detail["missing"] = missing;
      detail["restockKnown"] = restock_known;
      // One article with an unknown delay is enough to leave the slot empty, as no first possible
      // day can be worked out.
      if (restock_known) {
        slot = find_free(db, request.organization_id, zone, now,
                         std::max(wished_from, add_days(today, restock_days)), minutes, request.id);
      }
    } else if (!week.known) {
      request.light = "ORANGE";
      detail["reason"] = "HORAIRES";
    } else {
      slot = find_free(db, request.organization_id, zone, now, wished_from, minutes, request.id);
      // Without an end to the wish no slot is late. A late slot is still put in the detail, next
      // to the PLANNING reason.
      const bool late = slot && request.wished.to && slot->date > *request.wished.to;
      if (!slot || late) {
        request.light = "ORANGE";
        detail["reason"] = "PLANNING";
      } else {
        request.light = "VERT";
      }
    }
    if (slot) detail["slot"] = slot_json(*slot);
  }
  request.detail = detail;
}

// Changes the request in memory only; the callers save it.
void finish(Connection& db, Request& request, TimePoint now) {
  std::vector<CatalogueEntry> catalogue;
  for (const catalogue::Item& item : catalogue::list_items(db, request.organization_id, false)) {
    catalogue.push_back({item.id, item.fields.label, item.fields.unit});
  }
  const std::string zone = zone_of(db, request.organization_id);
  // The subject isn't kept on the request, where arrive() used it for the summary alone, so only
  // the wanted text is read.
  const TextReading text = read_text("", request.wanted, catalogue, local_date(now, zone));
  // No step is left to wait for once the reading is done.
  request.reading_step_at.reset();
  fill_contact(request, text.contact);
  // A request from the link keeps the wish it arrived with; for other sources the text decides.
  if (request.source != kFromLink) request.wished = text.wished;
  if (text.unwanted) {
    request.reading_state = kUnwanted;
    // Unwanted mail isn't assessed, and any earlier light or detail is cleared.
    request.light.reset();
    request.detail.reset();
    return;
  }
  request.reading_state = kRead;
  assess(db, request, text, now);
}

}  // namespace

std::string zone_of(Connection& db, const std::string& organization_id) {
  const auto company = accounts::find_organization(db, organization_id);
  return company && company->time_zone ? *company->time_zone : accounts::kDefaultTimeZone;
}

bool assistant_online(Connection& db) {
  auto row = db.prepare("SELECT online FROM request_assistant WHERE id = 1");
  // A missing row counts as online, so the assistant works before anyone has set the switch.
  return !row.step() || row.integer(0) != 0;
}

void set_assistant_online(Connection& db, bool online) {
  db.prepare(
        "INSERT INTO request_assistant (id, online) VALUES (1, ?) ON CONFLICT(id) DO UPDATE SET online = ?")
      .bind_all(online, online)
      .run();
}

// Stores the request without reading it. If the assistant is offline no step time is set, and the
// request waits for read_again() or finish_reading().
Request arrive(Connection& db, const Arrival& arrival, TimePoint now) {
  Request request;
  request.id = new_uuid();
  request.organization_id = arrival.organization_id;
  request.source = arrival.source;
  request.received_at = iso_utc(now);
  request.wanted = arrival.wanted;
  request.contact = arrival.contact;
  request.form_items = arrival.form_items;
  request.attachments_count = arrival.attachments_count;
  const std::string zone = zone_of(db, arrival.organization_id);
  request.wished = arrival.wished.value_or(Wished{"ASAP", std::nullopt, local_date(now, zone), std::nullopt});
  request.summary = summary_of(arrival.subject, arrival.wanted);
  if (assistant_online(db)) {
    request.reading_state = kToRead;
    request.reading_step_at = iso_utc(now + kToStart);
  } else {
    request.reading_state = kReadItYourself;
  }
  request.created_at = request.received_at;
  request.updated_at = request.received_at;
  insert(db, request);
  return request;
}

void advance_readings(Connection& db, TimePoint now) {
  for (Request& request : readings_due(db, now)) {
    if (request.reading_state == kToRead) {
      // The reading's steps follow each other on the service's clock, however
      // late someone looks.
      const TimePoint started = parse_iso_utc(*request.reading_step_at).value_or(now);
      request.reading_state = kReading;
      // Counted from the planned start, not from now: with a start at 10:00:01 and a call at
      // 10:00:30, the end at 10:00:05 is already past and the reading finishes in this same call.
      request.reading_step_at = iso_utc(started + kToFinish);
      if (started + kToFinish <= now) finish(db, request, now);
    } else {
      finish(db, request, now);
    }
    request.updated_at = iso_utc(now);
    save(db, request);
  }
}

// Finishes at once, checking neither the state nor the step time.
void finish_reading(Connection& db, Request& request, TimePoint now) {
  finish(db, request, now);
  request.updated_at = iso_utc(now);
  save(db, request);
}

// Accepts only a request left to be read by hand, and puts it straight into the reading state; a
// later advance_readings() finishes it.
void read_again(Connection& db, Request& request, TimePoint now) {
  if (request.reading_state == kToRead || request.reading_state == kReading)
    throw conflict("LECTURE_EN_COURS");
  if (request.reading_state != kReadItYourself) throw conflict("DEJA_LUE");
  if (!assistant_online(db)) throw ApiError(503, "ASSISTANT_INDISPONIBLE");
  request.reading_state = kReading;
  request.reading_step_at = iso_utc(now + kToFinish);
  request.updated_at = iso_utc(now);
  save(db, request);
}

// Each object in `lines` must have both "itemId" and "qtyMilli", even if null, because a const
// json can't be indexed by a missing key. Lines without a known item add nothing.
long long work_minutes(Connection& db, const std::string& organization_id, const json& lines) {
  const WorkWeek week = work_week(db, organization_id);
  const long long day = week.known ? week.end_minutes - week.start_minutes : 8 * 60;
  long long total = 0;
  bool told = false;
  for (const json& line : lines) {
    if (!line.is_object() || !line["itemId"].is_string()) continue;
    const auto item = catalogue::find_item(db, organization_id, line["itemId"].get<std::string>());
    if (!item) continue;
    // A quantity that isn't known counts as one unit.
    const long long qty = line["qtyMilli"].is_number_integer() ? line["qtyMilli"].get<long long>() : 1000;
    // Started units count in full: 2500 thousandths make 3 units, so 180 minutes for an item sold
    // by the hour.
    const long long units = std::max<long long>(1, (qty + 999) / 1000);
    if (item->fields.unit == "HEURE") {
      total += units * 60;
      told = true;
    } else if (item->fields.unit == "JOUR") {
      total += units * day;
      told = true;
    } else if (item->fields.duration_minutes) {
      total += units * *item->fields.duration_minutes;
      told = true;
    }
  }
  // The cap keeps the work within kMaxSlotDays working days.
  return told ? std::min(total, kMaxSlotDays * day) : kDefaultMinutes;
}

}  // namespace ardoxa::requests
