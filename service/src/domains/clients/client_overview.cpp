/*
 * Assembles the client page, the per-client summaries and the anonymisation steps by asking a list
 * of module seams in turn. The seams share no state of their own: figures and debts gather in an
 * object passed from one to the next, to which each must add rather than assign. A seam may leave
 * out any function or its section, so each is tested before use, as calling an empty std::function
 * throws.
 */
#include "domains/clients/client_overview.h"

#include <algorithm>
#include <map>

#include "clock/local_date.h"
#include "domains/domain_module.h"
#include "domains/search/search_index.h"
#include "domains/session/accounts.h"

namespace ardoxa::clients {

namespace {

using nlohmann::json;

template <typename T>
json nullable(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

json line_json(const OverviewLine& line) {
  return {{"id", line.id},
          {"label", nullable(line.label)},
          {"state", line.state},
          {"kind", nullable(line.kind)},
          {"amountCents", nullable(line.amount_cents)},
          {"date", nullable(line.date)},
          {"archived", line.archived}};
}

ClientScope scope_of(const Client& client) { return {client.organization_id, client.id}; }

// The first seam with the key wins, so a second module declaring the same section would not be
// shown. The pointer refers into the seam and is valid only as long as it is.
const OverviewSection* section_for(const Seams& seams, const std::string& key) {
  for (const ClientPageSeam* seam : seams) {
    if (seam->section && seam->section->key == key) return &*seam->section;
  }
  return nullptr;
}

// The year depends on the zone: 31 December 23:30 UTC is already the next year in Paris. An
// unknown organisation, or one without a zone, falls back to the default.
int current_year(Connection& db, const std::string& organization_id, TimePoint now) {
  const auto organization = accounts::find_organization(db, organization_id);
  const std::string zone =
      organization && organization->time_zone ? *organization->time_zone : accounts::kDefaultTimeZone;
  return local_year(now, zone);
}

}  // namespace

// Stores pointers into the list domain_modules() returns, so the seams are usable only while that
// list lives.
Seams service_seams() {
  Seams seams;
  for (const DomainModule& module : domain_modules()) seams.push_back(&module.client_page);
  return seams;
}

bool is_section_key(const std::string& key) {
  return std::any_of(std::begin(kSectionKeys), std::end(kSectionKeys),
                     [&](const char* k) { return key == k; });
}

json overview(Connection& db, const Seams& seams, const Client& client,
              const std::optional<std::string>& whole_section, TimePoint now) {
  const ClientScope scope = scope_of(client);
  const int year = current_year(db, client.organization_id, now);
  Figures figures;
  for (const ClientPageSeam* seam : seams) {
    if (seam->add_figures) seam->add_figures(db, scope, year, figures);
  }
  json sections = json::array();
  // Going through the keys rather than the seams fixes the page order whatever the order of the
  // modules.
  for (const char* key : kSectionKeys) {
    const OverviewSection* section = section_for(seams, key);
    if (!section) continue;
    const long long count = section->count(db, scope);
    if (count <= 0) continue;
    const bool whole = whole_section && *whole_section == key;
    json lines = json::array();
    // No limit means all lines. A client with 12 quotes gets a count of 12 with 5 lines, or 12
    // lines when QUOTES is the whole section.
    for (const OverviewLine& line :
         section->lines(db, scope, whole ? std::nullopt : std::optional(kFirstLines))) {
      lines.push_back(line_json(line));
    }
    sections.push_back({{"key", key}, {"count", count}, {"lines", std::move(lines)}});
  }
  return {{"client", client_json(client)},
          {"totals",
           {{"year", year},
            {"invoicedCents", figures.invoiced_cents},
            {"dueCents", figures.due_cents},
            {"dueCount", figures.due_count}}},
          {"sections", std::move(sections)}};
}

std::vector<ClientSummary> summaries(Connection& db, const Seams& seams, const std::string& organization_id,
                                     const std::vector<Client>& clients) {
  // Filled once for the organisation, then looked up for each client; a client missing from it
  // keeps a count and amount of 0.
  std::map<std::string, Due> due;
  for (const ClientPageSeam* seam : seams) {
    if (seam->add_due) seam->add_due(db, organization_id, due);
  }
  const search_index::Activity activity = search_index::latest_activity(db, organization_id);
  std::vector<ClientSummary> list;
  list.reserve(clients.size());
  for (const Client& client : clients) {
    ClientSummary summary{.client_id = client.id};
    if (const auto owed = due.find(client.id); owed != due.end()) {
      summary.due_count = owed->second.count;
      summary.due_cents = owed->second.cents;
    }
    // The binary search needs the activity sorted by client id in std::string order. It yields the
    // first id not below the one sought, hence the equality test before the date is used.
    const auto latest =
        std::lower_bound(activity.begin(), activity.end(), client.id,
                         [](const auto& entry, const std::string& id) { return entry.first < id; });
    if (latest != activity.end() && latest->first == client.id) summary.last_activity_at = latest->second;
    list.push_back(std::move(summary));
  }
  return list;
}

// Stops at the first refusal, so later modules are not asked and the seam order decides which code
// is answered.
std::optional<std::string> anonymize_refusal(Connection& db, const Seams& seams, const Client& client) {
  const ClientScope scope = scope_of(client);
  for (const ClientPageSeam* seam : seams) {
    if (!seam->anonymize_refusal) continue;
    if (auto code = seam->anonymize_refusal(db, scope)) return code;
  }
  return std::nullopt;
}

// Does not ask anonymize_refusal itself; a caller must do so beforehand for a refusal to count.
void erase_person(Connection& db, const Seams& seams, const Client& client, TimePoint now) {
  const ClientScope scope = scope_of(client);
  for (const ClientPageSeam* seam : seams) {
    if (seam->on_anonymize) seam->on_anonymize(db, scope, now);
  }
}

}  // namespace ardoxa::clients
