// The sidebar's entries: their groups, labels, when they are shown, which
// stay enabled offline, which views each marks as the current page, and
// what choosing one does. The palette offers the same entries.

import { missionWording } from "../../rules/trade-packs/mission-wording";
import type { FrameServices } from "../frame/frame-context";
import type { ViewTableClues } from "../frame/view-table";
import { type ViewName, view } from "../frame/views";

export type EntryId =
  | "accueil"
  | "demandes"
  | "planning"
  | "missions"
  | "devis"
  | "factures"
  | "clients"
  | "catalogue"
  | "chiffres"
  | "analyse"
  | "frais"
  | "recues"
  | "banque"
  | "dossiers"
  | "signer"
  | "declarations"
  | "comptable"
  | "equipe"
  | "retour"
  | "reglages"
  | "deconnexion";

export type EntryGroup = "Quotidien" | "Commercial" | "Gestion et pièces" | "Compte";

/** What decides whether the conditional entries are shown. */
export interface EntryClues extends ViewTableClues {
  /** The company is a micro-enterprise. */
  readonly micro: boolean;
  readonly einvoiceConnected: boolean;
  /** The host can save files. */
  readonly canDownload: boolean;
}

interface EntryDefinition {
  readonly id: EntryId;
  readonly group: EntryGroup;
  readonly label: string | ((clues: EntryClues) => string);
  readonly shown?: (clues: EntryClues) => boolean;
}

export interface NavigationEntry {
  readonly id: EntryId;
  readonly group: EntryGroup;
  readonly label: string;
  readonly enabled: boolean;
}

const DEFINITIONS: readonly EntryDefinition[] = [
  { id: "accueil", group: "Quotidien", label: "Accueil" },
  { id: "demandes", group: "Quotidien", label: "Demandes" },
  { id: "planning", group: "Quotidien", label: "Mon planning" },
  { id: "missions", group: "Quotidien", label: ({ tradePack }) => missionWording(tradePack).listTitle },
  { id: "devis", group: "Commercial", label: "Mes devis" },
  { id: "factures", group: "Commercial", label: "Mes factures" },
  { id: "clients", group: "Commercial", label: "Mes clients" },
  { id: "catalogue", group: "Commercial", label: "Mon catalogue" },
  { id: "chiffres", group: "Gestion et pièces", label: "Mes chiffres", shown: (c) => c.micro },
  { id: "analyse", group: "Gestion et pièces", label: "Analyse d'activité" },
  { id: "frais", group: "Gestion et pièces", label: "Mes frais" },
  { id: "recues", group: "Gestion et pièces", label: "Factures reçues" },
  { id: "banque", group: "Gestion et pièces", label: "Ma banque" },
  { id: "dossiers", group: "Gestion et pièces", label: "Dossiers administratifs" },
  { id: "signer", group: "Gestion et pièces", label: "Signer un document" },
  { id: "declarations", group: "Gestion et pièces", label: "Mes déclarations", shown: (c) => c.einvoiceConnected },
  { id: "comptable", group: "Gestion et pièces", label: "Pour mon comptable", shown: (c) => c.canDownload },
  { id: "equipe", group: "Compte", label: "Mon équipe" },
  { id: "retour", group: "Compte", label: "Faire un retour" },
  { id: "reglages", group: "Compte", label: "Réglages" },
  { id: "deconnexion", group: "Compte", label: "Me déconnecter" },
];

/** The groups above the footer, in order; "Compte" is the footer. */
export const NAVIGATION_GROUPS: readonly EntryGroup[] = ["Quotidien", "Commercial", "Gestion et pièces"];

/** The entries that stay enabled while the navigation counts as offline. */
export const OFFLINE_ENTRIES: ReadonlySet<EntryId> = new Set([
  "accueil",
  "planning",
  "missions",
  "devis",
  "deconnexion",
]);

/** The entries shown, in order (groups, then the footer), each with its label and whether it can be chosen. */
export function navigationEntries(clues: EntryClues, offline: boolean): NavigationEntry[] {
  return DEFINITIONS.filter((entry) => entry.shown?.(clues) ?? true).map((entry) => ({
    id: entry.id,
    group: entry.group,
    label: typeof entry.label === "string" ? entry.label : entry.label(clues),
    enabled: !offline || OFFLINE_ENTRIES.has(entry.id),
  }));
}

const VIEWS_OF_ENTRY: Readonly<Partial<Record<EntryId, readonly ViewName[]>>> = {
  accueil: ["accueil", "mes-points", "a-effacer", "actions", "verifier", "ajuster"],
  demandes: ["demandes", "demande", "reponse-demande", "adresse-transfert", "lien-demande"],
  planning: ["planning", "planning-reglages"],
  missions: ["missions", "mission", "mission-form"],
  devis: ["devis", "devis-brouillon", "devis-dictee", "devis-apercu", "devis-signe", "devis-envoi", "reglages-devis"],
  factures: [
    "factures",
    "facture-brouillon",
    "facture-acompte",
    "facture-apercu",
    "facture-emise",
    "facture-avoir",
    "facture-paye",
    "facture-envoi",
    "reglages-factures",
  ],
  clients: ["clients", "client", "client-fiche", "client-nouveau"],
  catalogue: ["catalogue", "fiche", "saisie", "historique", "reprendre"],
  chiffres: ["recettes", "recette-ajout", "declarer", "seuils"],
  analyse: ["analyse"],
  frais: ["frais", "frais-ajout"],
  recues: ["recues", "recue", "recues-reglage"],
  banque: ["banque-import", "banque-pointer", "banque-dispo"],
  dossiers: ["dossiers", "dossier", "dossier-nouveau", "dossier-piece", "dossier-envoi", "listes-pieces"],
  signer: ["documents", "document-signer", "document", "document-envoi"],
  declarations: ["declarations"],
  comptable: ["comptable"],
  equipe: ["equipe"],
  reglages: ["reglages"],
};

const ENTRY_OF_VIEW = new Map<ViewName, EntryId>(
  Object.entries(VIEWS_OF_ENTRY).flatMap(([entry, views]) => views.map((name) => [name, entry as EntryId] as const)),
);

/** The entry marked as the current page for a view; none for the views of no entry. */
export function activeEntry(name: ViewName): EntryId | null {
  return ENTRY_OF_VIEW.get(name) ?? null;
}

type EntryServices = Pick<
  FrameServices,
  "navigate" | "loadHome" | "openFeedback" | "signOut" | "profile" | "clearReturns"
>;

/** Choosing an entry (sidebar or palette): both return targets are cleared, then the entry's screen opens. */
export function chooseEntry(id: EntryId, frame: EntryServices): void {
  frame.clearReturns();
  const profile = frame.profile;
  switch (id) {
    case "retour":
      frame.openFeedback();
      return;
    case "accueil":
      void frame.loadHome();
      return;
    case "deconnexion":
      void frame.signOut();
      return;
    case "clients":
      frame.navigate(view("clients"));
      return;
    case "chiffres":
      frame.navigate(view("recettes"));
      return;
    case "banque":
      frame.navigate(view("banque-dispo"));
      return;
    case "signer":
      frame.navigate(view("document-signer", { id: null, base: "latest" }));
      return;
    case "declarations":
      frame.navigate(view("declarations", { back: "accueil" }));
      return;
    case "comptable":
      frame.navigate(view("comptable", { company: profile?.organization.name ?? "" }));
      return;
    case "equipe":
      if (profile) frame.navigate(view("equipe", { me: profile }));
      return;
    default:
      frame.navigate(view(id));
  }
}
