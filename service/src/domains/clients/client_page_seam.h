// What the document modules (quotes, invoices, folders, missions, documents…)
// add to the client page and to the clients module's decisions. A module
// fills the `client_page` member of its DomainModule; the clients module asks
// every module in the order of domains.cpp. Each function runs inside the
// clients module's transaction, with its connection, and is only asked about
// a client of the caller's organisation.
//
//   DomainModule quotes_module() {
//     return {.name = "quotes", …,
//             .client_page = {.section = clients::OverviewSection{
//                                 .key = "QUOTES", .count = count_quotes_of_client,
//                                 .lines = quote_lines_of_client}}};
//   }
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::clients {

// Which client a module is asked about.
struct ClientScope {
  std::string organization_id;
  std::string client_id;
};

// One line of a section of the client page.
struct OverviewLine {
  std::string id = {};
  std::optional<std::string> label =
      std::nullopt;        // null: the page writes "Devis en préparation", "Dossier"…
  std::string state = {};  // the record's state as its module names it
  std::optional<std::string> kind = std::nullopt;  // an invoice's FACTURE, AVOIR or ACOMPTE; else null
  std::optional<long long> amount_cents = std::nullopt;
  std::optional<std::string> date = std::nullopt;  // "AAAA-MM-JJ"
  bool archived = false;
};

// The sections of the client page, in the order the page shows them.
inline constexpr const char* kSectionKeys[] = {"QUOTES", "INVOICES", "FOLDERS", "MISSIONS", "DOCUMENTS"};

struct OverviewSection {
  std::string key;  // one of kSectionKeys
  // How many records of this kind the client has (0: the page has no such section).
  std::function<long long(Connection&, const ClientScope&)> count;
  // The client's records, most recent first: the first `limit`, or all of them.
  std::function<std::vector<OverviewLine>(Connection&, const ClientScope&, std::optional<int> limit)> lines;
};

// The two figures of the client page.
struct Figures {
  long long invoiced_cents = 0;  // invoiced in the year, including VAT, credit notes deducted
  long long due_cents = 0;       // what the client still owes
  long long due_count = 0;       // invoices still to be paid
};

// What one client still owes, for the list of clients.
struct Due {
  long long count = 0;
  long long cents = 0;
};

struct ClientPageSeam {
  std::optional<OverviewSection> section = std::nullopt;
  // Adds the module's part of the figures for `year` (the current year in the
  // organisation's time zone).
  std::function<void(Connection&, const ClientScope&, int year, Figures&)> add_figures = nullptr;
  // Adds what each client of the organisation still owes, in one grouped
  // query (never one query per client).
  std::function<void(Connection&, const std::string& organization_id, std::map<std::string, Due>&)> add_due =
      nullptr;
  // Why the client cannot be anonymised now, as the 409 code to answer
  // (FACTURE_EN_COURS, MISSION_EN_COURS, ACTION_EN_COURS); none when it can.
  std::function<std::optional<std::string>(Connection&, const ClientScope&)> anonymize_refusal = nullptr;
  // Erases what the module keeps about the client as a person (their
  // requests…) when the client is anonymised.
  std::function<void(Connection&, const ClientScope&, TimePoint now)> on_anonymize = nullptr;
};

}  // namespace ardoxa::clients
