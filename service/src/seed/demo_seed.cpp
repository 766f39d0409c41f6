/*
 * Passes one DemoCompany through the modules' seeding functions in list order, inside a single
 * write transaction, then prints the outcome and the notes they left. The owner's email address
 * marks a database that is already seeded.
 */
#include "seed/demo_seed.h"

#include "domains/session/accounts.h"

namespace ardoxa {

void seed_demo(Services& services, const std::vector<DomainModule>& modules, std::ostream& out) {
  DemoCompany demo;
  demo.now = services.clock.now();
  const bool made = services.database.write([&](Connection& db) {
    // Returning false commits a transaction that wrote nothing, and demo.notes stays empty.
    if (accounts::find_user_by_email(db, kDemoOwnerEmail)) return false;
    for (const DomainModule& module : modules) {
      if (module.seed_demo) module.seed_demo(db, services, demo);
    }
    return true;
  });
  out << "Entreprise de démonstration : " << kDemoOrganizationName << (made ? "" : " (déjà présente)")
      << "\n";
  for (const std::string& note : demo.notes) out << "  " << note << "\n";
  if (!made) {
    out << "  Responsable : " << kDemoOwnerEmail
        << ". Pour se connecter, demandez un code avec cette adresse :"
        << " il s'affiche ici et dans GET /dev/mailbox.\n";
  }
  out.flush();
}

}  // namespace ardoxa
