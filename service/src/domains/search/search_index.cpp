/*
 * Files searchable records in two linked tables: search_records holds what a result shows, and
 * search_words holds the full text under a rowid equal to the record's entry. A put rewrites both
 * and a remove clears both, while a search goes group by group and gathers matches by word, number
 * or amount. Side tables note which groups have text, each client's latest change and the names to
 * replace. One change takes several statements, so the caller's transaction must surround it for
 * the tables to stay in step.
 */
#include "domains/search/search_index.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa::search_index {

namespace {

// read_item reads these by position, 0 for record_id to 7 for archived, so both change together.
constexpr const char* kItemColumns =
    "record_id, label, detail, state, amount_cents, currency, client_id, archived";

Item read_item(const Statement& row) {
  Item item;
  item.id = row.text(0);
  item.label = row.text(1);
  item.detail = row.optional_text(2);
  item.state = row.optional_text(3);
  // A null amount leaves the member unset, which stays distinct from a stored amount of 0.
  if (!row.is_null(4)) item.amount_cents = row.integer(4);
  item.currency = row.optional_text(5);
  item.client_id = row.optional_text(6);
  item.archived = row.integer(7) != 0;
  return item;
}

// The one index word that keeps an organisation's group apart from the
// others: "s", the group in lower case, the organisation's identifier
// without its hyphens.
std::string scope_word(const std::string& group, const std::string& organization_id) {
  // For example, "QUOTES" with the identifier "0B1C-22" gives "squotes0b1c22".
  std::string word = "s" + rules::LowerAscii(group);
  for (char c : rules::LowerAscii(organization_id)) {
    // Dropping everything but letters and digits keeps the result one word for the index; a hyphen
    // left in would split it.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) word += c;
  }
  return word;
}

// The number without its leading letters and the hyphen after them:
// "D-2026-0001" gives "2026-0001".
std::optional<std::string> number_tail(const std::optional<std::string>& number) {
  if (!number) return std::nullopt;
  // "2026-0001" has no leading letters and comes back whole, "FAC2026" gives "2026", and "D" alone
  // gives an empty text. The cast to unsigned char keeps std::isalpha defined for bytes above 127.
  size_t start = 0;
  while (start < number->size() && std::isalpha(static_cast<unsigned char>((*number)[start]))) ++start;
  if (start < number->size() && (*number)[start] == '-') ++start;
  return number->substr(start);
}

// Characters the index does not count as parts of words: ASCII punctuation
// and white space, the Latin-1 signs, general punctuation and symbols,
// currency signs, CJK punctuation and pictographs. Splitting on them here
// keeps a query word from becoming an empty term that would match nothing.
bool separates_words(char32_t c) {
  if (c < 0x80) return !((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'));
  // The multiplication and division signs (0xD7 and 0xF7) sit among the accented letters, hence
  // their own tests; "é" (0xE9) stays part of its word.
  return c <= 0xBF || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
         (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE00 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF0F) ||
         (c >= 0x1F000 && c <= 0x1FAFF);
}

// "dupont-martin 12" gives "dupont", "martin" and "12"; separators in a row add no empty word.
std::vector<std::string> query_words(const std::string& normalized) {
  std::vector<std::string> words;
  std::u32string word;
  // Text that is not valid UTF-8 counts as empty, so it gives no words and the search finds
  // nothing by text.
  const auto text = rules::DecodeUtf8(normalized).value_or(U"");
  for (const char32_t c : text) {
    if (!separates_words(c)) {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(rules::EncodeUtf8(word));
      word.clear();
    }
  }
  // The last word has no separator after it to close it.
  if (!word.empty()) words.push_back(rules::EncodeUtf8(word));
  return words;
}

// The full-text expression: this group of this organisation, and every word
// as the start of a word of the text. Each word is a quoted term (any quote
// inside doubled), so nothing typed is read as the index's syntax.
std::string match_expression(const std::string& scope, const std::vector<std::string>& words) {
  // With the scope "squotesab12" and the words "dup" and "mar" this builds: scope : "squotesab12"
  // AND words : "dup"* AND words : "mar"*. Without words only the scope would remain and match the
  // whole group; find avoids that by searching text only when there are words.
  std::string expression = "scope : \"" + scope + "\"";
  for (const std::string& word : words) {
    std::string quoted;
    for (char c : word) {
      if (c == '"') quoted += '"';
      quoted += c;
    }
    // The star stands outside the quotes, where it means "starts with"; inside them it would be
    // part of the term.
    expression += " AND words : \"" + quoted + "\"*";
  }
  return expression;
}

// The first text after every text that starts with `prefix` (made of A-Z,
// 0-9 and "-", as document numbers are).
std::string after_prefix(std::string prefix) {
  // The prefix must hold at least one character. "2026-00" gives "2026-01", and "2026-0001" sorts
  // between the two; a final "9" becomes ":", the character that follows it in ASCII.
  prefix.back() = static_cast<char>(prefix.back() + 1);
  return prefix;
}

// Collects one group's items in the order they arrive, up to the limit and without repeats. The
// same record can be found twice, by its number and its tail or by number and amount; the first
// find sets its place.
class GroupItems {
public:
  explicit GroupItems(std::string key) : group_{std::move(key), {}} {}
  bool full() const { return group_.items.size() >= static_cast<size_t>(kItemsPerGroup); }
  // Serves as the LIMIT of the next query: with 15 items held, 5 rows are asked for. It cannot
  // fall below 0, since add refuses items once full, and that matters because SQLite takes a
  // negative limit as no limit.
  int room() const { return kItemsPerGroup - static_cast<int>(group_.items.size()); }
  void add(Item item) {
    // The id is copied into the set before the item is moved from on the next line.
    if (full() || !seen_.insert(item.id).second) return;
    group_.items.push_back(std::move(item));
  }
  // Moves the group out, so the collector is finished after this call.
  Group take() { return std::move(group_); }

private:
  Group group_;
  std::set<std::string> seen_;
};

// Works in two steps: the full-text table gives the matching rowids, then each one is read from
// search_records. The inner block ends the first statement before the second step starts.
void add_text_matches(Connection& db, const std::string& organization_id, const std::string& group,
                      const std::vector<std::string>& words, GroupItems& items) {
  std::vector<long long> entries;
  {
    // The highest rowids come first. An entry that is put again keeps its rowid and therefore its
    // place in the results.
    auto found =
        db.prepare("SELECT rowid FROM search_words WHERE search_words MATCH ? ORDER BY rowid DESC LIMIT ?");
    found.bind_all(match_expression(scope_word(group, organization_id), words), items.room());
    while (found.step()) entries.push_back(found.integer(0));
  }
  for (long long entry : entries) {
    auto row = db.prepare(std::string("SELECT ") + kItemColumns + " FROM search_records WHERE entry = ?");
    row.bind(1, entry);
    if (row.step()) items.add(read_item(row));
  }
}

void add_number_matches(Connection& db, const std::string& organization_id, const std::string& group,
                        const std::string& number, GroupItems& items) {
  // "D-2026" matches on the full number and "2026-00" on the tail. A number without leading
  // letters is the same in both columns, and the collector drops the second find. Column names
  // cannot be bound as parameters, so they are joined into the SQL from this fixed list.
  for (const char* column : {"number", "number_tail"}) {
    if (items.full()) return;
    auto rows = db.prepare(std::string("SELECT ") + kItemColumns +
                           " FROM search_records WHERE organization_id = ? AND group_key = ? AND " + column +
                           " >= ? AND " + column + " < ? ORDER BY " + column + " DESC LIMIT ?");
    // The range from the number up to, but not including, after_prefix selects exactly the texts
    // that start with it.
    rows.bind_all(organization_id, group, number, after_prefix(number), items.room());
    while (rows.step()) items.add(read_item(rows));
  }
}

void add_amount_matches(Connection& db, const std::string& organization_id, const std::string& group,
                        long long amount_cents, GroupItems& items) {
  // The number lookup may already have filled the group, in which case the query is spared.
  // Amounts must be equal, sign included: 5000 does not find -5000.
  if (items.full()) return;
  auto rows =
      db.prepare(std::string("SELECT ") + kItemColumns +
                 " FROM search_records WHERE organization_id = ? AND group_key = ? AND amount_cents = ?"
                 " ORDER BY entry DESC LIMIT ?");
  rows.bind_all(organization_id, group, amount_cents, items.room());
  while (rows.step()) items.add(read_item(rows));
}

std::string replaced(std::string text, const std::string& name, const std::string& by) {
  // An empty name is found at every position, so the loop below would never end.
  if (name.empty()) return text;
  // The search resumes after the inserted text, so a replacement that contains the name is not
  // replaced again: "Client" by "Client 7" ends after one pass over each occurrence.
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + by.size())) {
    text.replace(at, name.size(), by);
  }
  return text;
}

// The record with the forgotten name of its client (if any) replaced.
Record scrubbed(Connection& db, Record record) {
  if (!record.client_id) return record;
  auto forgotten = db.prepare(
      "SELECT name, neutral_name FROM search_forgotten_names WHERE client_id = ? AND organization_id = ?");
  forgotten.bind_all(*record.client_id, record.organization_id);
  if (!forgotten.step()) return record;
  const std::string name = forgotten.text(0);
  const std::string neutral = forgotten.text(1);
  if (record.detail) record.detail = replaced(*record.detail, name, neutral);
  record.words = replaced(record.words, name, neutral);
  record.label = replaced(record.label, name, neutral);
  return record;
}

}  // namespace

bool is_group(const std::string& group) {
  // The key is compared with a std::string, so the characters are compared and not the pointers.
  return std::any_of(std::begin(kGroups), std::end(kGroups), [&](const char* key) { return group == key; });
}

// Updates the entry when the group and record id are already filed, inserts it otherwise, then
// writes the words row the same way for both cases. The organisation is not part of that lookup,
// so a record id must be unique within its group across organisations.
void put(Connection& db, const Record& given) {
  // Scrubbing comes before any write, so a module that files the old name again cannot bring it
  // back.
  const Record record = scrubbed(db, given);
  const std::optional<std::string> tail = number_tail(record.number);
  std::optional<long long> entry;
  {
    auto existing = db.prepare("SELECT entry FROM search_records WHERE group_key = ? AND record_id = ?");
    existing.bind_all(record.group, record.record_id);
    if (existing.step()) entry = existing.integer(0);
  }
  if (entry) {
    db.prepare(
          "UPDATE search_records SET organization_id = ?, label = ?, detail = ?, state = ?, amount_cents = ?,"
          " currency = ?, client_id = ?, archived = ?, number = ?, number_tail = ?, changed_at = ?"
          " WHERE entry = ?")
        .bind_all(record.organization_id, record.label, record.detail, record.state, record.amount_cents,
                  record.currency, record.client_id, record.archived, record.number, tail, record.changed_at,
                  *entry)
        .run();
    // The old words row must go before the shared insert below, which reuses the same rowid.
    db.prepare("DELETE FROM search_words WHERE rowid = ?").bind(1, *entry).run();
  } else {
    // RETURNING hands back the new entry number, which the words row needs as its rowid.
    auto inserted = db.prepare(
        "INSERT INTO search_records (organization_id, group_key, record_id, label, detail, state, "
        "amount_cents,"
        " currency, client_id, archived, number, number_tail, changed_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING entry");
    inserted.bind_all(record.organization_id, record.group, record.record_id, record.label, record.detail,
                      record.state, record.amount_cents, record.currency, record.client_id, record.archived,
                      record.number, tail, record.changed_at);
    inserted.step();
    entry = inserted.integer(0);
    inserted.run();
  }
  db.prepare("INSERT INTO search_words (rowid, scope, words) VALUES (?, ?, ?)")
      .bind_all(*entry, scope_word(record.group, record.organization_id), record.words)
      .run();
  // Notes that the group holds text, so find can skip the full-text query for groups that have
  // none. A repeated put is ignored, and remove leaves the note, which then costs at most a query
  // without results.
  if (!record.words.empty()) {
    db.prepare("INSERT OR IGNORE INTO search_worded_groups (organization_id, group_key) VALUES (?, ?)")
        .bind_all(record.organization_id, record.group)
        .run();
  }
  // A client's own entry is not activity. MAX keeps the later instant: filing a document changed
  // on 5 January after one changed on 1 March leaves March. The instants are compared as text, so
  // they need one common format.
  if (record.client_id && record.changed_at && record.group != "CLIENTS") {
    db.prepare(
          "INSERT INTO search_client_activity (organization_id, client_id, latest) VALUES (?, ?, ?)"
          " ON CONFLICT (organization_id, client_id) DO UPDATE SET latest = MAX(latest, excluded.latest)")
        .bind_all(record.organization_id, *record.client_id, *record.changed_at)
        .run();
  }
}

// The entry number is looked up first because it is the only link to the words row; deleting the
// record before reading it would leave those words behind.
void remove(Connection& db, const std::string& group, const std::string& record_id) {
  std::optional<long long> entry;
  {
    auto existing = db.prepare("SELECT entry FROM search_records WHERE group_key = ? AND record_id = ?");
    existing.bind_all(group, record_id);
    if (existing.step()) entry = existing.integer(0);
  }
  if (!entry) return;
  db.prepare("DELETE FROM search_words WHERE rowid = ?").bind(1, *entry).run();
  db.prepare("DELETE FROM search_records WHERE entry = ?").bind(1, *entry).run();
}

// Records the replacement first, since put looks it up through scrubbed, then files every entry of
// the client again. Filing them with the changed_at they already had does not move the client's
// latest activity forward.
void forget_client_name(Connection& db, const std::string& organization_id, const std::string& client_id,
                        const std::string& name, const std::string& neutral_name) {
  db.prepare(
        "INSERT OR REPLACE INTO search_forgotten_names (client_id, organization_id, name, neutral_name)"
        " VALUES (?, ?, ?, ?)")
      .bind_all(client_id, organization_id, name, neutral_name)
      .run();
  // The entries are gathered in full before any is put again, because put rewrites the very tables
  // this query reads.
  std::vector<Record> filed;
  {
    auto rows = db.prepare(
        "SELECT r.group_key, r.record_id, r.label, r.detail, r.state, r.amount_cents, r.currency, r.archived,"
        " r.number, r.changed_at, w.words FROM search_records r JOIN search_words w ON w.rowid = r.entry"
        " WHERE r.organization_id = ? AND r.client_id = ?");
    rows.bind_all(organization_id, client_id);
    while (rows.step()) {
      Record record{.organization_id = organization_id,
                    .group = rows.text(0),
                    .record_id = rows.text(1),
                    .label = rows.text(2),
                    .detail = rows.optional_text(3),
                    .state = rows.optional_text(4),
                    .client_id = client_id,
                    .archived = rows.integer(7) != 0,
                    .number = rows.optional_text(8),
                    .words = rows.text(10),
                    .changed_at = rows.optional_text(9)};
      // Amount and currency, columns 5 and 6, are set outside the initialiser: the amount needs a
      // null test so that an absent one does not become 0.
      if (!rows.is_null(5)) record.amount_cents = rows.integer(5);
      record.currency = rows.optional_text(6);
      filed.push_back(std::move(record));
    }
  }
  for (const Record& record : filed) put(db, record);
}

// Chooses the lookups from the query: words alone for plain text, otherwise number, amount or
// both, with the number's matches first.
std::vector<Group> find(Connection& db, const std::string& organization_id, const rules::SearchQuery& query) {
  // A document number or an amount is looked up as such only: as words,
  // "D-2026-0001" would ask for every word starting with "d".
  const bool by_words = !query.number && !query.amount_cents;
  const std::vector<std::string> words =
      by_words ? query_words(query.normalized) : std::vector<std::string>{};
  // Stays empty for a number or an amount, so the loop below runs no text search for them.
  std::set<std::string> worded;
  if (!words.empty()) {
    auto rows = db.prepare("SELECT group_key FROM search_worded_groups WHERE organization_id = ?");
    rows.bind(1, organization_id);
    while (rows.step()) worded.insert(rows.text(0));
  }
  std::vector<Group> groups;
  for (const char* key : kGroups) {
    GroupItems items(key);
    if (worded.contains(key)) add_text_matches(db, organization_id, key, words, items);
    if (query.number) add_number_matches(db, organization_id, key, *query.number, items);
    if (query.amount_cents) add_amount_matches(db, organization_id, key, *query.amount_cents, items);
    Group group = items.take();
    // Groups without a match are left out, and the others keep the order of kGroups.
    if (!group.items.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

// Reads the instants put maintains instead of scanning the records. A client with no dated
// document has no row and is absent from the result.
Activity latest_activity(Connection& db, const std::string& organization_id) {
  Activity latest;
  auto rows = db.prepare(
      "SELECT client_id, latest FROM search_client_activity WHERE organization_id = ? ORDER BY client_id");
  rows.bind(1, organization_id);
  while (rows.step()) latest.emplace_back(rows.text(0), rows.text(1));
  return latest;
}

}  // namespace ardoxa::search_index
