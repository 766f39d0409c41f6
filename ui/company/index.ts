// The company domain: the home, the team, onboarding and the company profile,
// and the approval of prepared actions.

import { defineDomain } from "../core/frame/domain";

export const company = defineDomain({
  name: "company",
  views: ["accueil", "mes-points", "a-effacer", "equipe", "parcours", "actions", "verifier", "ajuster"],
  load: () => import("./company-screens").then((module) => module.screens),
});
