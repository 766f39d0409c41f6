/*
 * Builds the client list answer by appending to a single string, without a JSON tree in between.
 * client_list_answer writes the outer object and hands each array to append_list, which calls the
 * writer of one element for each entry.
 */
#include "domains/clients/client_list_answer.h"

#include "http/json_text.h"

namespace ardoxa::clients {

namespace {

using json_text::append_integer;
using json_text::append_nullable;
using json_text::append_string;

// The literals carry only keys and punctuation; the append helpers supply the values with their
// quotes. A key added to client_json has to be added here by hand, as nothing ties the two
// together.
void append_client(std::string& out, const Client& client) {
  out += "{\"id\":";
  append_string(out, client.id);
  out += ",\"name\":";
  append_string(out, client.name);
  out += ",\"email\":";
  append_nullable(out, client.email);
  out += ",\"phone\":";
  append_nullable(out, client.phone);
  out += ",\"addressLine1\":";
  append_nullable(out, client.address_line1);
  out += ",\"addressLine2\":";
  append_nullable(out, client.address_line2);
  out += ",\"postalCode\":";
  append_nullable(out, client.postal_code);
  out += ",\"city\":";
  append_nullable(out, client.city);
  out += ",\"kind\":";
  append_nullable(out, client.kind);
  out += ",\"siren\":";
  append_nullable(out, client.siren);
  out += ",\"country\":";
  append_string(out, client.country);
  out += client.archived ? ",\"archived\":true" : ",\"archived\":false";
  out += ",\"anonymizedAt\":";
  append_nullable(out, client.anonymized_at);
  out += '}';
}

void append_summary(std::string& out, const ClientSummary& summary) {
  out += "{\"clientId\":";
  append_string(out, summary.client_id);
  out += ",\"dueCount\":";
  append_integer(out, summary.due_count);
  out += ",\"dueCents\":";
  append_integer(out, summary.due_cents);
  out += ",\"lastActivityAt\":";
  append_nullable(out, summary.last_activity_at);
  out += '}';
}

// The comma goes before each element except the first, so no trailing comma appears and an empty
// vector gives [].
template <typename T, typename Append>
void append_list(std::string& out, const std::vector<T>& items, Append append) {
  out += '[';
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    append(out, items[i]);
  }
  out += ']';
}

}  // namespace

std::string client_list_answer(const std::vector<Client>& clients,
                               const std::optional<std::vector<ClientSummary>>& summaries,
                               const std::string& server_time) {
  std::string out;
  // An estimate to spare reallocations, not a limit: 1000 clients with summaries reserve 360 064
  // bytes, and longer data still makes the string grow.
  out.reserve(clients.size() * (summaries ? 360 : 280) + 64);
  out += "{\"clients\":";
  append_list(out, clients, append_client);
  // Without summaries the key is left out altogether, whereas an empty list of them is written as
  // [].
  if (summaries) {
    out += ",\"summaries\":";
    append_list(out, *summaries, append_summary);
  }
  out += ",\"serverTime\":";
  append_string(out, server_time);
  out += '}';
  return out;
}

}  // namespace ardoxa::clients
