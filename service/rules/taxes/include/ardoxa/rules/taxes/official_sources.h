#pragma once

#include <string_view>

namespace ardoxa::rules::taxes {

// The official sources the reference rows name, one address per group of rows.
inline constexpr std::string_view kMainlandContributionsSource =
    "https://www.urssaf.fr/accueil/outils-documentation/taux-baremes/taux-cotisations-ae.html";
inline constexpr std::string_view kOverseasContributionsSource =
    "https://www.urssaf.fr/accueil/outils-documentation/taux-baremes/taux-cotisations-ae-outre-mer.html";
inline constexpr std::string_view kTrainingContributionSource =
    "https://www.urssaf.fr/accueil/outils-documentation/taux-baremes/taux-cfp.html";
inline constexpr std::string_view kIncomeTaxOptionSource =
    "https://www.impots.gouv.fr/professionnel/le-versement-liberatoire";

}  // namespace ardoxa::rules::taxes
