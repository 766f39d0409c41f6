/**
 * The official sources named by the reference rows. Each group of rows names
 * one address; they are checked on the day given by the rows' `verifiedOn`.
 */
export const OFFICIAL_SOURCES = {
  mainlandContributions: "https://www.urssaf.fr/accueil/outils-documentation/taux-baremes/taux-cotisations-ae.html",
  overseasContributions:
    "https://www.urssaf.fr/accueil/outils-documentation/taux-baremes/taux-cotisations-ae-outre-mer.html",
  trainingContribution: "https://www.urssaf.fr/accueil/outils-documentation/taux-baremes/taux-cfp.html",
  incomeTaxOption: "https://www.impots.gouv.fr/professionnel/le-versement-liberatoire",
  vatFranchise: "https://entreprendre.service-public.fr/vosdroits/F21746",
  microCeilings: "https://entreprendre.service-public.fr/vosdroits/F32353",
} as const;
