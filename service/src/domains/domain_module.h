// What one business domain brings to the service: its own schema versions,
// its routes and, optionally, its part of the demonstration company and of
// the client page. Its searchable records go to the search index
// (domains/search/search_index.h). A domain lives in its folder under
// domains/ and is listed once in domains.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services.h"
#include "domains/actions/action_seam.h"
#include "domains/actions/sending_seam.h"
#include "domains/clients/client_page_seam.h"
#include "domains/home/home_seam.h"
#include "domains/quotes/quote_invoices_seam.h"
#include "http/router.h"
#include "seed/demo_company.h"
#include "store/migrations.h"

namespace ardoxa {

// Work a module keeps doing beside the requests (the executor of approved
// actions). Destroying it stops it and waits until it has stopped.
class BackgroundWork {
public:
  virtual ~BackgroundWork() = default;
};

struct DomainModule {
  // Names the module's schema versions in `module_migrations`; never changes.
  std::string name;
  // The module's migrations, versions 1, 2, … in order. A released version is
  // never edited: a change is a new version at the end.
  std::vector<Migration> migrations;
  std::function<void(Router&, Services&)> add_routes;
  // Adds this module's records to the demonstration company (already made
  // by the modules listed before it). Runs once, when the company is new.
  std::function<void(Connection&, Services&, DemoCompany&)> seed_demo = nullptr;
  // What the module adds to the client page: a section, figures, what clients
  // owe, refusals and erasures on anonymising (client_page_seam.h).
  clients::ClientPageSeam client_page = {};
  // What the module adds to the home data: cards, counts (home_seam.h).
  home::HomeSeam home = {};
  // What the module checks before one of its prepared actions is approved,
  // and does once it has been sent (action_seam.h).
  actions::ActionSeam actions = {};
  // What the module tells the quotes module about a quote's invoices
  // (quote_invoices_seam.h).
  quotes::QuoteInvoicesSeam quote_invoices = {};
  // What the module adds to the sending of its kinds of prepared actions:
  // the files a message carries (sending_seam.h).
  actions::SendingSeam sending = {};
  // Starts the module's background work, once the routes and the demo
  // records are in place; the service stops it before it stops serving.
  std::function<std::unique_ptr<BackgroundWork>(Services&)> start_background = nullptr;
};

// Every domain, in the order their schemas and demo records are set up:
// a module may rely on the tables and records of those before it.
const std::vector<DomainModule>& domain_modules();

}  // namespace ardoxa
