// The entries of the settings menu: the view each opens and, for some, the
// views that then lead back to the menu instead.

import type { Profile } from "../api";
import type { ViewName, ViewRecord } from "../frame/views";
import { view } from "../frame/views";

export interface SettingsEntry {
  readonly id: string;
  readonly label: string;
  readonly opens: (me: Profile) => ViewRecord;
  /** Reaching one of these lands back on the menu. */
  readonly settingsReturn: readonly ViewName[];
}

export const SETTINGS_ENTRIES: readonly SettingsEntry[] = [
  {
    id: "entreprise",
    label: "Mon entreprise",
    // biome-ignore lint/suspicious/noThenProperty: the onboarding view names its follow-up "then"; never a function
    opens: (me) => view("parcours", { me, only: "IDENTITY", then: "reglages" }),
    settingsReturn: [],
  },
  {
    id: "taux",
    label: "Taux et cotisations",
    // biome-ignore lint/suspicious/noThenProperty: the onboarding view names its follow-up "then"; never a function
    opens: (me) => view("parcours", { me, only: "TAXES", then: "reglages" }),
    settingsReturn: [],
  },
  {
    id: "signature",
    label: "Ma signature et mon tampon",
    // biome-ignore lint/suspicious/noThenProperty: the onboarding view names its follow-up "then"; never a function
    opens: (me) => view("parcours", { me, only: "SIGNATURE", then: "reglages" }),
    settingsReturn: [],
  },
  { id: "devis", label: "Réglages des devis", opens: () => view("reglages-devis"), settingsReturn: ["devis"] },
  {
    id: "factures",
    label: "Réglages des factures",
    opens: () => view("reglages-factures", { back: "factures" }),
    settingsReturn: ["factures"],
  },
  {
    id: "planning",
    label: "Réglages du planning",
    opens: () => view("planning-reglages"),
    settingsReturn: ["planning"],
  },
  { id: "recues", label: "Factures électroniques", opens: () => view("recues-reglage"), settingsReturn: ["recues"] },
  {
    id: "pieces",
    label: "Listes de pièces",
    opens: () => view("listes-pieces", { back: "reglages" }),
    settingsReturn: [],
  },
  { id: "lien-demande", label: "Lien de demande", opens: () => view("lien-demande"), settingsReturn: ["demandes"] },
  {
    id: "adresse-transfert",
    label: "Adresse de transfert",
    opens: () => view("adresse-transfert"),
    settingsReturn: ["demandes"],
  },
];
