// Customers' requests: the inbox, the reading, the replies, the request link
// with its public page and the inbound address.
#include "domains/requests/requests_module.h"

#include "domains/requests/demo_requests.h"
#include "domains/requests/inbound_mail.h"
#include "domains/requests/request_page.h"
#include "domains/requests/request_replies.h"
#include "domains/requests/request_routes.h"
#include "domains/requests/request_store.h"

namespace ardoxa {

namespace {

// The CHECK lists fix the values the code may store, so a new status, source or reading state
// needs a schema change as well. client_id, quote_id and the request_id of a reply carry no
// foreign key: the database neither blocks nor cascades their deletion, and erase_of_client
// removes replies itself. The three indexes on requests suit the inbox listing, the due readings
// and the erasure by client, in that order. The id = 1 check holds request_assistant to a single
// row.
const char* const kSchemaV1 = R"sql(
CREATE TABLE requests (
  id TEXT PRIMARY KEY,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  source TEXT NOT NULL CHECK (source IN ('LIEN', 'EMAIL', 'COLLE')),
  received_at TEXT NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('NOUVELLE', 'A_TRAITER', 'TRAITEE', 'IGNOREE')),
  reading_state TEXT NOT NULL
    CHECK (reading_state IN ('A_LIRE', 'EN_COURS', 'LUE', 'A_LIRE_VOUS_MEME', 'INDESIRABLE')),
  reading_step_at TEXT,
  light TEXT CHECK (light IS NULL OR light IN ('VERT', 'ORANGE', 'ROUGE')),
  summary TEXT NOT NULL,
  wanted TEXT NOT NULL,
  form_items TEXT NOT NULL,
  wished TEXT NOT NULL,
  detail TEXT,
  contact_name TEXT,
  contact_email TEXT,
  contact_phone TEXT,
  contact_address TEXT,
  contact_confirmed INTEGER NOT NULL CHECK (contact_confirmed IN (0, 1)),
  attachments_count INTEGER NOT NULL CHECK (attachments_count >= 0),
  client_id TEXT,
  quote_id TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX requests_by_organization ON requests(organization_id, received_at);
CREATE INDEX requests_reading ON requests(reading_state, reading_step_at);
CREATE INDEX requests_by_client ON requests(organization_id, client_id);

-- The replies saved for approval, with the slot each holds.
CREATE TABLE request_replies (
  action_id TEXT PRIMARY KEY,
  request_id TEXT NOT NULL,
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  slot_date TEXT,
  slot_last_day TEXT,
  slot_start INTEGER,
  slot_end INTEGER,
  slot_days INTEGER,
  created_at TEXT NOT NULL
);
CREATE INDEX request_replies_by_request ON request_replies(request_id);
CREATE INDEX request_replies_by_day ON request_replies(organization_id, slot_date);

CREATE TABLE request_links (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  token TEXT NOT NULL UNIQUE,
  created_at TEXT NOT NULL
);
CREATE TABLE inbound_addresses (
  organization_id TEXT PRIMARY KEY REFERENCES organizations(id),
  address TEXT NOT NULL UNIQUE,
  created_at TEXT NOT NULL
);
CREATE TABLE inbound_senders (
  organization_id TEXT NOT NULL REFERENCES organizations(id),
  position INTEGER NOT NULL,
  email TEXT NOT NULL,
  PRIMARY KEY (organization_id, position)
);
-- E-mails kept per inbound address and local day.
CREATE TABLE inbound_counts (
  address TEXT NOT NULL,
  day TEXT NOT NULL,
  kept INTEGER NOT NULL,
  PRIMARY KEY (address, day)
);
-- The development switch of the assistant (online unless a row says not).
CREATE TABLE request_assistant (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  online INTEGER NOT NULL CHECK (online IN (0, 1))
);)sql";

// Joins three sets of routes into the single function the module hands over; a new set of routes
// for this domain is registered here.
void add_routes(Router& router, Services& services) {
  requests::add_request_routes(router, services);
  requests::add_request_page_routes(router, services);
  requests::add_inbound_mail_routes(router, services);
}

// Fills only its own member of the shared sources, replacing what it held. The ids come newest
// first and leave out requests read as 'INDESIRABLE', as new_ids selects them.
void add_new_requests(Connection& db, const home::HomeScope& scope, home::HomeSources& sources) {
  sources.new_request_ids = requests::new_ids(db, scope.organization_id);
}

// The instant is unnamed because the rows are deleted, not stamped. The deletion runs on the given
// connection, so it belongs to whatever transaction that connection has open.
void erase_requests(Connection& db, const clients::ClientScope& scope, TimePoint) {
  requests::erase_of_client(db, scope.organization_id, scope.client_id);
}

}  // namespace

// Functions are only handed over here, and run when the holder of the module calls them. The
// designated initialisers must follow the order in which DomainModule declares its members, and
// members not named keep their defaults. The erasure is attached to the client's anonymisation,
// the new ids to the home sources, and the two action hooks act before an approval and after a
// sending.
DomainModule requests_module() {
  return {
      .name = "requests",
      .migrations = {{1, "requests", kSchemaV1}},
      .add_routes = add_routes,
      .seed_demo = requests::seed_demo_requests,
      .client_page = {.on_anonymize = erase_requests},
      .home = {.add = add_new_requests},
      .actions = {.before_approval = requests::refuse_taken_slot, .after_sent = requests::mark_replied},
  };
}

}  // namespace ardoxa
