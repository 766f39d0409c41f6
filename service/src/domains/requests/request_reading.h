// The life of a request's reading: a new request arrives A_LIRE (or
// A_LIRE_VOUS_MEME while the assistant is offline), moves to EN_COURS a
// second later and is read four seconds after that, on the service's clock
// (so /dev/clock can finish it). Whoever reads requests first moves the due
// readings on (`advance_readings`). Reading sets the contact details found
// (unless the owner confirmed them), the light, and the detail: the lines,
// the missing stock, the first free slot and the question to ask.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/requests/request_record.h"
#include "store/database.h"

namespace ardoxa::requests {

struct Arrival {
  std::string organization_id = {};
  std::string source = {};
  std::string subject = {};  // of an e-mail; empty otherwise
  std::string wanted = {};
  Contact contact = {};  // as given on the request page
  std::vector<FormItem> form_items = {};
  std::optional<Wished> wished = std::nullopt;  // as chosen on the request page
  long long attachments_count = 0;
};

// Stores the new request, NOUVELLE, its reading to come.
Request arrive(Connection& db, const Arrival& arrival, TimePoint now);

// Moves every reading due at `now` on, up to its end.
void advance_readings(Connection& db, TimePoint now);

// Reads the request at once (the demo company's requests, tests).
void finish_reading(Connection& db, Request& request, TimePoint now);

// "Lire avec l'assistant": EN_COURS again. 409 LECTURE_EN_COURS, DEJA_LUE,
// 503 ASSISTANT_INDISPONIBLE.
void read_again(Connection& db, Request& request, TimePoint now);

// The development switch of the assistant.
bool assistant_online(Connection& db);
void set_assistant_online(Connection& db, bool online);

// How long the work of the read lines takes, in minutes (60 when no item
// tells).
long long work_minutes(Connection& db, const std::string& organization_id, const nlohmann::json& lines);

// The organisation's time zone, Europe/Paris when none is set.
std::string zone_of(Connection& db, const std::string& organization_id);

}  // namespace ardoxa::requests
