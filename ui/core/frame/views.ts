// The frame's views: each is a name and that view's parameters. The frame
// switches between them by state alone; the page's address never changes.
//
// Records that belong to a domain (quotes, invoices, folders…) are typed
// `unknown` here; the domain's screen knows their shape.

import type { Mission, MissionDraft, MissionSlot } from "../api";
import type { Profile } from "../session/profile";

export const VIEW_NAMES = [
  "chargement",
  "connexion",
  "inscription",
  "code-acces",
  "deconnexion",
  "parcours",
  "accueil",
  "mes-points",
  "a-effacer",
  "equipe",
  "reglages",
  "comptable",
  "terrain",
  "terrain-mission",
  "missions",
  "mission",
  "mission-form",
  "planning",
  "planning-reglages",
  "demandes",
  "demande",
  "reponse-demande",
  "adresse-transfert",
  "lien-demande",
  "clients",
  "client",
  "client-fiche",
  "client-nouveau",
  "recherche",
  "catalogue",
  "fiche",
  "saisie",
  "historique",
  "reprendre",
  "devis",
  "devis-dictee",
  "reglages-devis",
  "devis-brouillon",
  "devis-apercu",
  "devis-signe",
  "devis-envoi",
  "factures",
  "reglages-factures",
  "facture-brouillon",
  "facture-acompte",
  "facture-apercu",
  "facture-emise",
  "facture-avoir",
  "facture-paye",
  "facture-envoi",
  "recues",
  "recue",
  "recues-reglage",
  "declarations",
  "dossiers",
  "dossier-nouveau",
  "listes-pieces",
  "dossier",
  "dossier-piece",
  "dossier-envoi",
  "documents",
  "document-signer",
  "document",
  "document-envoi",
  "recettes",
  "recette-ajout",
  "declarer",
  "seuils",
  "analyse",
  "frais",
  "frais-ajout",
  "banque-import",
  "banque-pointer",
  "banque-dispo",
  "actions",
  "verifier",
  "ajuster",
] as const;

export type ViewName = (typeof VIEW_NAMES)[number];

const NAMES: ReadonlySet<string> = new Set(VIEW_NAMES);

export function isViewName(name: unknown): name is ViewName {
  return typeof name === "string" && NAMES.has(name);
}

type NoParams = Record<string, never>;

/** Where a "Retour" leads: a view name (no parameters; "accueil" loads the home) or a whole view record. */
export type BackTarget = ViewName | ViewRecord;

/** The steps of the onboarding that can be opened alone. */
export type OnboardingStep = "IDENTITY" | "TAXES" | "SIGNATURE";

/** What the home shows; loaded by the frame. */
export interface HomeParams {
  readonly me: Profile;
  /** Set while the home works from the cached profile; the home then shows no counts. */
  readonly offlineSince?: number | null;
  readonly onboarding?: unknown;
  readonly actionsToApprove?: number;
  readonly budget?: unknown;
  readonly micro?: unknown;
  readonly toMatch?: number;
  readonly toReview?: number;
  readonly newRequests?: number;
  readonly refused?: unknown;
  readonly missingEmail?: unknown;
  readonly reports?: unknown;
  readonly home?: unknown;
}

export interface ViewParams {
  chargement: NoParams;
  connexion: { readonly email?: string; readonly codeSent?: boolean };
  inscription: NoParams;
  "code-acces": NoParams;
  deconnexion: { readonly pending: number; readonly back: ViewRecord };
  parcours: { readonly me: Profile; readonly only?: OnboardingStep; readonly then?: BackTarget };
  accueil: HomeParams;
  "mes-points": { readonly from: ViewRecord };
  "a-effacer": NoParams;
  equipe: { readonly me: Profile };
  reglages: NoParams;
  comptable: { readonly company: string };
  terrain: { readonly me: Profile; readonly autoOpen: boolean };
  "terrain-mission": { readonly me: Profile; readonly id: string };
  missions: NoParams;
  mission: { readonly id: string };
  "mission-form": {
    readonly draft?: MissionDraft;
    readonly mission?: Mission;
    readonly slot?: MissionSlot;
    readonly back: BackTarget;
  };
  planning: NoParams;
  "planning-reglages": NoParams;
  demandes: NoParams;
  demande: { readonly id: string };
  "reponse-demande": { readonly id: string; readonly initial?: unknown; readonly notice?: string };
  "adresse-transfert": NoParams;
  "lien-demande": NoParams;
  clients: { readonly archived?: boolean };
  client: { readonly id: string };
  "client-fiche": { readonly client: unknown; readonly back?: BackTarget };
  "client-nouveau": NoParams;
  recherche: { readonly q: string };
  catalogue: NoParams;
  fiche: { readonly item?: unknown };
  saisie: { readonly item: unknown; readonly mode: "reception" | "recount" };
  historique: { readonly item: unknown };
  reprendre: NoParams;
  devis: NoParams;
  "devis-dictee": { readonly initialText?: string; readonly suggestionId?: string; readonly back?: BackTarget };
  "reglages-devis": NoParams;
  "devis-brouillon": {
    readonly quote?: unknown;
    readonly local?: unknown;
    /** The dictation's result (`heard`, `unmatchedLines`, `clientHeard`) when the draft came from it. */
    readonly fromDictation?: unknown;
  };
  "devis-apercu": { readonly id: string };
  "devis-signe": { readonly quote: unknown; readonly result?: unknown };
  "devis-envoi": { readonly quote: unknown; readonly initial?: unknown };
  factures: NoParams;
  "reglages-factures": { readonly back: BackTarget };
  "facture-brouillon": { readonly invoice: unknown };
  "facture-acompte": { readonly invoice: unknown };
  "facture-apercu": { readonly id: string };
  "facture-emise": { readonly invoice: unknown };
  "facture-avoir": { readonly invoice: unknown };
  "facture-paye": { readonly invoice: unknown };
  "facture-envoi": { readonly invoice: unknown; readonly initial?: unknown };
  recues: NoParams;
  recue: { readonly id: string };
  "recues-reglage": NoParams;
  declarations: { readonly back: BackTarget };
  dossiers: NoParams;
  "dossier-nouveau": {
    readonly clientId?: string | null;
    readonly missionId?: string | null;
    readonly back: BackTarget;
  };
  "listes-pieces": { readonly back: BackTarget };
  dossier: { readonly id: string; readonly notice?: string };
  "dossier-piece": { readonly folder: unknown; readonly pieceId: string };
  "dossier-envoi": { readonly folder: unknown; readonly initial?: unknown };
  documents: NoParams;
  "document-signer": { readonly id?: string | null; readonly base: string; readonly fromFolder?: unknown };
  document: { readonly id: string; readonly notice?: string };
  "document-envoi": { readonly doc: unknown; readonly initial?: unknown };
  recettes: NoParams;
  "recette-ajout": NoParams;
  declarer: { readonly periodStart?: string | null };
  seuils: NoParams;
  analyse: NoParams;
  frais: NoParams;
  "frais-ajout": { readonly chargesVat: boolean; readonly vatRates: readonly number[] };
  "banque-import": NoParams;
  "banque-pointer": NoParams;
  "banque-dispo": NoParams;
  actions: NoParams;
  verifier: { readonly id: string };
  ajuster: { readonly action: unknown };
}

/** One view with its parameters. */
export type ViewRecordOf<K extends ViewName> = { readonly name: K; readonly params: ViewParams[K] };

export type ViewRecord = { [K in ViewName]: ViewRecordOf<K> }[ViewName];

type ParamsArgument<K extends ViewName> = NoParams extends ViewParams[K]
  ? [params?: ViewParams[K]]
  : [params: ViewParams[K]];

/** Builds a view record; views without required parameters may omit them. */
export function view<K extends ViewName>(name: K, ...args: ParamsArgument<K>): ViewRecordOf<K> {
  return { name, params: (args[0] ?? {}) as ViewParams[K] };
}
