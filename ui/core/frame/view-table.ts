// The table of views: each view's title and where its "Retour" leads. The
// pages of views that other screens will fill show just that.

import { missionWording } from "../../rules/trade-packs/mission-wording";
import type { Profile, TradePack } from "../api";
import { type BackTarget, type ViewName, type ViewParams, type ViewRecord, view } from "./views";

export interface ViewTableClues {
  readonly tradePack: TradePack | null;
  readonly profile: Profile | null;
}

interface ViewEntry<K extends ViewName> {
  readonly title: string | ((params: ViewParams[K], clues: ViewTableClues) => string);
  /** Where "Retour" leads; none for views without one. */
  readonly back?: (params: ViewParams[K]) => BackTarget;
}

type ViewTable = { readonly [K in ViewName]: ViewEntry<K> };

const HOME: BackTarget = "accueil";
const home = () => HOME;

function nameOf(record: unknown): string {
  const name = typeof record === "object" && record !== null ? (record as { name?: unknown }).name : undefined;
  return typeof name === "string" ? name : "";
}

function idOf(record: unknown): string {
  const id = typeof record === "object" && record !== null ? (record as { id?: unknown }).id : undefined;
  return typeof id === "string" ? id : "";
}

function numberOf(record: unknown): string {
  const number = typeof record === "object" && record !== null ? (record as { number?: unknown }).number : undefined;
  return typeof number === "string" ? number : "";
}

function labelOf(record: unknown): string | null {
  const label = typeof record === "object" && record !== null ? (record as { label?: unknown }).label : undefined;
  return typeof label === "string" ? label : null;
}

const missionsTitle = (_: unknown, { tradePack }: ViewTableClues) => missionWording(tradePack).listTitle;
const missionTitle = (_: unknown, { tradePack }: ViewTableClues) => missionWording(tradePack).singular;

const STEP_TITLES = {
  IDENTITY: "Mon entreprise",
  TAXES: "Taux et cotisations",
  SIGNATURE: "Ma signature et mon tampon",
};

export const VIEW_TABLE: ViewTable = {
  chargement: { title: "" },
  connexion: { title: "Me connecter" },
  inscription: { title: "Créer mon compte", back: () => "connexion" },
  "code-acces": { title: "J'ai un code d'accès", back: () => "connexion" },
  deconnexion: { title: "Me déconnecter ?", back: (p) => p.back },
  parcours: { title: (p) => (p.only ? STEP_TITLES[p.only] : "Mon entreprise"), back: (p) => p.then ?? HOME },
  accueil: { title: (_, { profile }) => `Bonjour ${profile?.user.displayName ?? ""}`.trim() },
  "mes-points": { title: "Mes points du jour", back: (p) => p.from },
  "a-effacer": { title: "Ce qui sera effacé", back: home },
  equipe: { title: "Mon équipe", back: home },
  reglages: { title: "Réglages" },
  comptable: { title: "Pour mon comptable", back: home },
  terrain: { title: missionsTitle },
  "terrain-mission": { title: missionTitle, back: (p) => view("terrain", { me: p.me, autoOpen: false }) },
  missions: { title: missionsTitle, back: home },
  mission: { title: missionTitle, back: () => "missions" },
  "mission-form": { title: (_, { tradePack }) => missionWording(tradePack).create, back: (p) => p.back },
  planning: { title: "Mon planning", back: home },
  "planning-reglages": { title: "Réglages du planning", back: () => "planning" },
  demandes: { title: "Demandes", back: home },
  demande: { title: "Demandes", back: () => "demandes" },
  "reponse-demande": { title: "Répondre", back: (p) => view("demande", { id: p.id }) },
  "adresse-transfert": { title: "Mon adresse de transfert", back: () => "demandes" },
  "lien-demande": { title: "Mon lien de demande", back: () => "demandes" },
  clients: { title: (p) => (p.archived ? "Clients archivés" : "Mes clients"), back: home },
  client: { title: "Mes clients", back: () => "clients" },
  "client-fiche": { title: (p) => nameOf(p.client) || "Fiche du client", back: (p) => p.back ?? HOME },
  "client-nouveau": { title: "Nouveau client", back: () => "clients" },
  recherche: { title: "Chercher", back: home },
  catalogue: { title: "Mon catalogue", back: home },
  fiche: { title: (p) => labelOf(p.item) ?? "Ajouter au catalogue", back: () => "catalogue" },
  saisie: {
    title: (p) => (p.mode === "recount" ? "J'ai recompté" : "Réception"),
    back: (p) => view("fiche", { item: p.item }),
  },
  historique: { title: "Historique", back: (p) => view("fiche", { item: p.item }) },
  reprendre: { title: "Reprendre mes prestations", back: () => "catalogue" },
  devis: { title: "Mes devis", back: home },
  "devis-dictee": { title: "Dicter un devis", back: (p) => p.back ?? "devis" },
  "reglages-devis": { title: "Réglages des devis", back: () => "devis" },
  "devis-brouillon": { title: "Nouveau devis", back: () => "devis" },
  "devis-apercu": { title: "Vérifier avant de signer", back: () => "devis" },
  "devis-signe": { title: (p) => `Devis ${numberOf(p.quote)}`.trim(), back: () => "devis" },
  "devis-envoi": {
    title: (p) => `Envoyer le devis ${numberOf(p.quote)}`.trim(),
    back: (p) => view("devis-signe", { quote: p.quote }),
  },
  factures: { title: "Mes factures", back: home },
  "reglages-factures": { title: "Réglages des factures", back: (p) => p.back },
  "facture-brouillon": { title: "Facture en brouillon", back: () => "factures" },
  "facture-acompte": { title: "Acompte sur le devis", back: () => "factures" },
  "facture-apercu": { title: "Vérifier avant d'émettre", back: () => "factures" },
  "facture-emise": { title: "Facture", back: () => "factures" },
  "facture-avoir": { title: "Faire un avoir", back: (p) => view("facture-emise", { invoice: p.invoice }) },
  "facture-paye": { title: "Le client a payé", back: (p) => view("facture-emise", { invoice: p.invoice }) },
  "facture-envoi": { title: "Envoyer la facture", back: (p) => view("facture-emise", { invoice: p.invoice }) },
  recues: { title: "Factures reçues", back: home },
  recue: { title: "Facture reçue", back: () => "recues" },
  "recues-reglage": { title: "Factures électroniques", back: () => "recues" },
  declarations: { title: "Mes déclarations", back: (p) => (p.back === "accueil" ? HOME : "recues-reglage") },
  dossiers: { title: "Dossiers administratifs", back: home },
  "dossier-nouveau": { title: "Nouveau dossier", back: (p) => p.back },
  "listes-pieces": { title: "Mes listes de pièces", back: (p) => p.back },
  dossier: { title: "Dossiers administratifs", back: () => "dossiers" },
  "dossier-piece": { title: "Pièce", back: (p) => view("dossier", { id: idOf(p.folder) }) },
  "dossier-envoi": { title: "Envoyer le lien au client", back: (p) => view("dossier", { id: idOf(p.folder) }) },
  documents: { title: "Documents signés", back: home },
  "document-signer": {
    title: "Signer un document",
    back: (p): BackTarget =>
      p.fromFolder ? view("dossier", { id: idOf(p.fromFolder) }) : p.id ? view("document", { id: p.id }) : HOME,
  },
  document: { title: "Document", back: () => "documents" },
  "document-envoi": { title: "Envoyer le document", back: (p) => view("document", { id: idOf(p.doc) }) },
  recettes: { title: "Mes chiffres", back: home },
  "recette-ajout": { title: "Ajouter une recette", back: () => "recettes" },
  declarer: { title: "À déclarer", back: home },
  seuils: { title: "Mes seuils", back: home },
  analyse: { title: "Analyse d'activité", back: home },
  frais: { title: "Mes frais", back: home },
  "frais-ajout": { title: "Ajouter un frais", back: () => "frais" },
  "banque-import": { title: "Importer un relevé", back: home },
  "banque-pointer": { title: "À pointer", back: home },
  "banque-dispo": { title: "Mon disponible", back: home },
  actions: { title: "À valider", back: home },
  verifier: { title: "Vérifier avant envoi", back: () => "actions" },
  ajuster: { title: "Ajuster le message", back: (p) => view("verifier", { id: idOf(p.action) }) },
};

function entryOf(record: ViewRecord): ViewEntry<ViewName> {
  return VIEW_TABLE[record.name] as unknown as ViewEntry<ViewName>;
}

export function viewTitle(record: ViewRecord, clues: ViewTableClues): string {
  const { title } = entryOf(record);
  return typeof title === "string" ? title : title(record.params, clues);
}

export function viewBack(record: ViewRecord): BackTarget | null {
  return entryOf(record).back?.(record.params) ?? null;
}

/** A "Retour" that leads to the home. */
export function isHomeTarget(target: BackTarget): boolean {
  return target === "accueil" || (typeof target !== "string" && target.name === "accueil");
}
