// The AGENDA card: an outside calendar that could not be read for two hours.

import type { HomeCard } from "./home-card";
import { text } from "./home-card";
import type { AgendaStale } from "./home-record";

export function agendaCard(stale: AgendaStale | null): HomeCard | null {
  if (!stale) return null;
  return {
    family: "AGENDA",
    subjects: [],
    tone: "pending",
    hideable: true,
    title: [text(`Votre agenda « ${stale.label} » n'a pas pu être lu depuis 2 h.`)],
    text: "Les créneaux libres peuvent être faux.",
    action: { label: "Voir mon planning", target: { screen: "planning" } },
  };
}
