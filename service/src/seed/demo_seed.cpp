#include "seed/demo_seed.h"

#include "domains/onboarding/progress.h"
#include "domains/session/accounts.h"

namespace ardoxa {

void seed_demo(Services& services, std::ostream& out) {
  const TimePoint now = services.clock.now();
  services.database.write([&](Connection& db) {
    if (accounts::find_user_by_email(db, kDemoOwnerEmail)) return;
    const std::string organization_id = accounts::create_organization(db, kDemoOrganizationName, now);
    accounts::set_trade_pack(db, organization_id, "CHANTIER");
    accounts::create_user(db, organization_id, "ADMIN", "Camille", std::string(kDemoOwnerEmail), now);
    accounts::create_user(db, organization_id, "FIELD", "Karim", std::nullopt, now);
    onboarding::mark_completed(db, organization_id, now);
  });
  out << "Entreprise de démonstration : " << kDemoOrganizationName << "\n"
      << "  Responsable : " << kDemoOwnerEmail << " (Camille). Pour se connecter, demandez un code avec"
      << " cette adresse : il s'affiche ici et dans GET /dev/mailbox.\n"
      << "  Salarié : Karim. Son code d'accès se demande dans « Mon équipe » (« Nouveau code »)." << std::endl;
}

}  // namespace ardoxa
