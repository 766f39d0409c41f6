// Where a home card's action or link leads: each target screen a card may
// name, and what the frame does for it. Targets that call the service end in
// a guarded navigation; their failures become one toast.

import { type ApiClient, ApiError, errorMessage, type Profile } from "../api";
import type { MissingEmail, RefusedInvoices } from "./home-data";
import { type OpeningHost, openClientCard, openInvoice, openQuote } from "./openings";
import type { ViewRecord } from "./views";
import { view } from "./views";

/** A card's target: the screen it names and the identifiers it carries. */
export interface HomeTarget {
  readonly screen: string;
  readonly id?: string | null;
  readonly quoteId?: string | null;
  readonly missionId?: string | null;
  /** For `chiffres`: `recettes`, `declarer` or `seuils`. */
  readonly tab?: string | null;
}

export const homeTargetTexts = {
  alreadySent: "Message déjà envoyé aujourd'hui.",
  alreadyScheduled: "Message déjà programmé.",
  emailMissing: "Ajoutez l'adresse email du client pour le prévenir.",
  missionClosed: "C'est déjà terminé ou annulé.",
  notToday: "Ce n'est plus le jour prévu.",
} as const;

export type HomeTargetClient = Pick<ApiClient, "quote" | "invoiceFromQuote" | "delayNotice">;

export interface HomeTargetHost extends OpeningHost {
  readonly client: OpeningHost["client"] & HomeTargetClient;
  navigate(target: ViewRecord): void;
  refreshHome(): Promise<void>;
}

/** What the shown home knows that some targets need. */
export interface HomeTargetClues {
  readonly me: Profile;
  readonly refused?: RefusedInvoices | null;
  readonly missingEmail?: MissingEmail | null;
}

/** Views a target opens directly, without calling the service. */
const DIRECT: Readonly<Record<string, (target: HomeTarget, clues: HomeTargetClues) => ViewRecord>> = {
  actions: () => view("actions"),
  taux: (_, { me }) => view("parcours", { me, only: "TAXES" }),
  signature: (_, { me }) => view("parcours", { me, only: "SIGNATURE" }),
  demandes: () => view("demandes"),
  demande: (t) => view("demande", { id: t.id ?? "" }),
  declarations: () => view("declarations", { back: "accueil" }),
  recues: () => view("recues"),
  pointer: () => view("banque-pointer"),
  planning: () => view("planning"),
  missions: () => view("missions"),
  mission: (t) => view("mission", { id: t.id ?? "" }),
  "devis-liste": () => view("devis"),
  dossiers: () => view("dossiers"),
  dossier: (t) => view("dossier", { id: t.id ?? "" }),
  "a-effacer": () => view("a-effacer"),
};

function figuresTab(tab: string | null | undefined): ViewRecord {
  if (tab === "declarer") return view("declarer", {});
  if (tab === "seuils") return view("seuils");
  return view("recettes");
}

/** The sentence for a target that failed; some failures also call for a fresh home. */
async function targetFailed(host: HomeTargetHost, failure: unknown): Promise<void> {
  const code = failure instanceof ApiError ? failure.code : null;
  if (code === "EMAIL_MANQUANT") {
    host.toast(homeTargetTexts.emailMissing, "info");
    return;
  }
  if (code === "MISSION_CLOSE" || code === "PAS_AUJOURD_HUI") {
    host.toast(code === "MISSION_CLOSE" ? homeTargetTexts.missionClosed : homeTargetTexts.notToday, "info");
    await host.refreshHome().catch(() => undefined);
    return;
  }
  host.toast(errorMessage(failure, "general"), "info");
}

async function guarded(host: HomeTargetHost, load: () => Promise<ViewRecord | null>): Promise<void> {
  const guard = host.guard();
  try {
    const next = await load();
    if (next) guard.go(next);
  } catch (failure) {
    await targetFailed(host, failure);
  }
}

/** Opens what a home card's action or link names. */
export async function openHomeTarget(host: HomeTargetHost, target: HomeTarget, clues: HomeTargetClues): Promise<void> {
  const direct = DIRECT[target.screen];
  if (direct) {
    host.navigate(direct(target, clues));
    return;
  }
  const quoteId = target.quoteId ?? target.id ?? "";
  switch (target.screen) {
    case "chiffres":
      host.navigate(figuresTab(target.tab));
      return;
    case "facture":
      await openInvoice(host, target.id ?? "");
      return;
    case "factures-refusees": {
      const refused = clues.refused;
      if (refused && refused.labels.length === 1) await openInvoice(host, refused.firstId);
      else host.navigate(view("factures"));
      return;
    }
    case "relance-email": {
      const clientId = clues.missingEmail?.firstClientId;
      if (clientId) await openClientCard(host, clientId);
      return;
    }
    case "devis":
      await openQuote(host, target.id ?? "");
      return;
    case "envoyer-devis":
      await guarded(host, async () => view("devis-envoi", { quote: await host.client.quote(quoteId) }));
      return;
    case "facturer":
      await guarded(host, async () =>
        view("facture-brouillon", { invoice: await host.client.invoiceFromQuote(quoteId) }),
      );
      return;
    case "prevenir":
      await guarded(host, async () => {
        const answer = (await host.client.delayNotice(target.missionId ?? target.id ?? "")) as Record<string, unknown>;
        if (answer?.status === "PENDING_APPROVAL") return view("verifier", { id: String(answer.actionId) });
        host.toast(answer?.status === "DONE" ? homeTargetTexts.alreadySent : homeTargetTexts.alreadyScheduled, "info");
        return null;
      });
      return;
  }
}
