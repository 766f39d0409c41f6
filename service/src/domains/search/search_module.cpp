#include "domains/search/search_module.h"

#include "domains/search/search_routes.h"

namespace ardoxa {

namespace {

// The index of every searchable record (search_index.h): what a result
// shows and how it is found, with the words in a full-text table whose
// words compare without accents or case and whose 2- and 3-letter word
// starts are indexed too. `entry` is the full-text row of the record.
const char* const kSchemaV1 = R"sql(
CREATE TABLE search_records (
  entry INTEGER PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  group_key TEXT NOT NULL
    CHECK (group_key IN ('CLIENTS', 'QUOTES', 'INVOICES', 'RECEIVED', 'FOLDERS', 'MISSIONS', 'DOCUMENTS')),
  record_id TEXT NOT NULL,
  label TEXT NOT NULL,
  detail TEXT,
  state TEXT,
  amount_cents INTEGER,
  currency TEXT,
  client_id TEXT,
  archived INTEGER NOT NULL CHECK (archived IN (0, 1)),
  number TEXT,
  number_tail TEXT,
  changed_at TEXT,
  UNIQUE (group_key, record_id)
);
CREATE INDEX search_by_number ON search_records(organization_id, group_key, number);
CREATE INDEX search_by_number_tail ON search_records(organization_id, group_key, number_tail);
CREATE INDEX search_by_amount ON search_records(organization_id, group_key, amount_cents);
CREATE INDEX search_activity ON search_records(organization_id, client_id, changed_at);
CREATE VIRTUAL TABLE search_words USING fts5(
  scope, words, tokenize = 'unicode61 remove_diacritics 2', prefix = '2 3'
);
-- The names of anonymised clients, which entries filed under them never show.
CREATE TABLE search_forgotten_names (
  client_id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  name TEXT NOT NULL,
  neutral_name TEXT NOT NULL
);)sql";

// Kept as the index changes: each client's latest document change (the
// clients list reads it for every client at once), and the groups of an
// organisation that have words at all (a text search asks only those).
const char* const kSchemaV2 = R"sql(
CREATE TABLE search_client_activity (
  organization_id TEXT NOT NULL,
  client_id TEXT NOT NULL,
  latest TEXT NOT NULL,
  PRIMARY KEY (organization_id, client_id)
) WITHOUT ROWID;
INSERT INTO search_client_activity (organization_id, client_id, latest)
  SELECT organization_id, client_id, MAX(changed_at) FROM search_records
  WHERE client_id IS NOT NULL AND changed_at IS NOT NULL AND group_key <> 'CLIENTS'
  GROUP BY organization_id, client_id;
DROP INDEX search_activity;
CREATE TABLE search_worded_groups (
  organization_id TEXT NOT NULL,
  group_key TEXT NOT NULL,
  PRIMARY KEY (organization_id, group_key)
) WITHOUT ROWID;
INSERT INTO search_worded_groups (organization_id, group_key)
  SELECT DISTINCT r.organization_id, r.group_key FROM search_records r JOIN search_words w ON w.rowid = r.entry
  WHERE w.words <> '';)sql";

}  // namespace

DomainModule search_module() {
  return {.name = "search",
          .migrations = {{1, "search index", kSchemaV1}, {2, "client activity and worded groups", kSchemaV2}},
          .add_routes = add_search_routes};
}

}  // namespace ardoxa
