// The search index: one entry per searchable record of every module (clients,
// quotes, invoices, received invoices, folders, missions, documents), found
// by the words of its text, its document number or its amount including VAT.
//
// A module keeps its records in the index by calling `put` (and `remove`)
// with the same connection, inside the transaction that changes the record,
// so the index never shows a state the records do not have:
//
//   search_index::put(db, {.organization_id = org, .group = "QUOTES", .record_id = quote.id,
//                          .label = quote.number, .detail = client_name, .state = "ACCEPTE",
//                          .amount_cents = total_ttc, .client_id = client_id,
//                          .number = quote.number, .words = client_name, .changed_at = updated_at});
//
// The index also gives each client's latest activity: the latest `changed_at`
// of the documents filed under the client (the client's own entry has none).
//
// A document's detail and words may carry its client's name. Once the client
// is anonymised (`forget_client_name`), that name is replaced by the neutral
// one in every entry filed under the client, now and whenever one is put again.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ardoxa/rules/validation/search_query.h"
#include "store/database.h"

namespace ardoxa::search_index {

// The groups of a search result, in the order they are answered.
inline constexpr const char* kGroups[] = {"CLIENTS", "QUOTES",   "INVOICES", "RECEIVED",
                                          "FOLDERS", "MISSIONS", "DOCUMENTS"};
bool is_group(const std::string& group);

// Most items a search answers per group.
inline constexpr int kItemsPerGroup = 20;

struct Record {
  std::string organization_id = {};
  std::string group = {};  // one of kGroups
  std::string record_id = {};
  // What the result shows.
  std::string label = {};
  std::optional<std::string> detail = std::nullopt;
  std::optional<std::string> state = std::nullopt;
  std::optional<long long> amount_cents = std::nullopt;  // including VAT, signed
  std::optional<std::string> currency = std::nullopt;    // null: euros
  std::optional<std::string> client_id = std::nullopt;
  bool archived = false;
  // How it is found: its document number ("D-2026-0001"), its amount, and
  // the words of this text (accents and case ignored, word starts match).
  std::optional<std::string> number = std::nullopt;
  std::string words = {};
  // When the document last changed; null for a client's own entry.
  std::optional<std::string> changed_at = std::nullopt;
};

// Adds or replaces the entry of (group, record_id).
void put(Connection& db, const Record& record);
// Removes it; nothing happens when there is none.
void remove(Connection& db, const std::string& group, const std::string& record_id);

// The client's old name leaves the entries filed under the client (their
// detail and words), replaced by `neutral_name`, and never comes back.
void forget_client_name(Connection& db, const std::string& organization_id, const std::string& client_id,
                        const std::string& name, const std::string& neutral_name);

struct Item {
  std::string id;
  std::string label;
  std::optional<std::string> detail;
  std::optional<std::string> state;
  std::optional<long long> amount_cents;
  std::optional<std::string> currency;
  std::optional<std::string> client_id;
  bool archived = false;
};

struct Group {
  std::string key;
  std::vector<Item> items;
};

// The organisation's entries the query finds, by group (only groups with
// items, in the order of kGroups), at most kItemsPerGroup each: for a
// document number, those whose number (or its part after the letters)
// starts with it; for an amount, those of that amount including VAT (a text
// can be both); for any other text, those whose words start with every word
// of the query. Typed text is never index syntax: each word is
// given to the index as a quoted term.
std::vector<Group> find(Connection& db, const std::string& organization_id, const rules::SearchQuery& query);

// The latest `changed_at` of each client's documents, for every client of the
// organisation that has one, in one query (the index keeps it as it changes):
// (client id, instant), sorted by client id.
using Activity = std::vector<std::pair<std::string, std::string>>;
Activity latest_activity(Connection& db, const std::string& organization_id);

}  // namespace ardoxa::search_index
