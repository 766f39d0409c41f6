// The cards built on the device, in their order, from what the frame gathered
// for the home. Each value may be missing: a missing value gives no card.

import type { MissingEmail, RefusedInvoices } from "../../core/frame/home-data";
import { shortDate } from "../../rules/dates/date-texts";
import { daysBetween } from "../../rules/dates/day-arithmetic";
import { type CardAction, counted, type HomeCard, type TitlePart, text } from "./home-card";
import type { HomeRecord } from "./home-record";

export interface DeviceCardInput {
  /** The onboarding state: `taxes`, `taxesStale`, `taxesIncomplete`, `signature`. */
  readonly onboarding?: unknown;
  /** Actions waiting, when the home data is missing. */
  readonly actionsToApprove?: number;
  /** The assistant budget, when it is to be shown. */
  readonly budget?: unknown;
  /** The micro-enterprise data: `settings`, `today`, `declaration`, `thresholds`. */
  readonly micro?: unknown;
  readonly toMatch?: number;
  readonly toReview?: number;
  readonly newRequests?: number;
  readonly refused?: RefusedInvoices | null;
  readonly missingEmail?: MissingEmail | null;
  /** The e-invoicing reports: `state`, `blockedBy`. */
  readonly reports?: unknown;
  readonly home: HomeRecord | null;
}

type Loose = Record<string, unknown>;
const isObject = (value: unknown): value is Loose => typeof value === "object" && value !== null;
const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : isObject(value) ? [value] : []);
const positive = (value: number | undefined): value is number => typeof value === "number" && value > 0;

const DAY_MS = 86_400_000;
/** Actions waiting at least this long show their age. */
const OLD_ACTION_MS = 2 * DAY_MS;

const go = (label: string, screen: string, extra: Partial<{ id: string; tab: string }> = {}): CardAction => ({
  label,
  target: { screen, ...extra },
});

const TO_VAT = "Passer à « je facture la TVA »";

interface Gauge {
  readonly family?: unknown;
  readonly level?: unknown;
  readonly estimatedOn?: unknown;
}

function vatGauges(micro: Loose | null): Gauge[] {
  const thresholds = isObject(micro?.thresholds) ? micro.thresholds : null;
  return listOf(thresholds?.gauges).filter((g): g is Gauge => isObject(g) && g.family === "TVA");
}

function chargesVat(micro: Loose | null): boolean {
  const thresholds = isObject(micro?.thresholds) ? micro.thresholds : null;
  if (typeof thresholds?.chargesVat === "boolean") return thresholds.chargesVat;
  const settings = isObject(micro?.settings) ? micro.settings : null;
  return settings?.chargesVat === true;
}

function vatExceededLastYear(micro: Loose | null): boolean {
  const thresholds = isObject(micro?.thresholds) ? micro.thresholds : null;
  return listOf(thresholds?.lastYearExceeded).some(
    (entry) =>
      isObject(entry) && entry.family === "TVA" && (entry.level === "DEPASSE_BASE" || entry.level === "DEPASSE_MAJORE"),
  );
}

function vatCards(micro: Loose | null): HomeCard[] {
  const cards: HomeCard[] = [];
  if (vatGauges(micro).some((gauge) => gauge.level === "DEPASSE_MAJORE")) {
    cards.push({
      family: "TVA_MAJOREE",
      subjects: [],
      tone: "warning",
      hideable: false,
      title: [text("Vous devez facturer la TVA dès aujourd'hui")],
      text: "Votre chiffre d'affaires a dépassé la limite de la franchise de TVA.",
      action: go(TO_VAT, "taux"),
    });
  }
  if (micro && !chargesVat(micro) && vatExceededLastYear(micro)) {
    cards.push({
      family: "TVA_AN_DERNIER",
      subjects: [],
      tone: "pending",
      hideable: true,
      title: [text("Seuil de TVA dépassé l'an dernier")],
      text: "Vous facturez la TVA depuis le 1er janvier.",
      action: go(TO_VAT, "taux"),
    });
  }
  return cards;
}

function actionsCard(input: DeviceCardInput): HomeCard | null {
  const home = input.home;
  const base = { family: "ACTIONS", tone: "pending", hideable: true, text: "Rien ne part sans votre accord." } as const;
  if (home) {
    if (home.pendingActions.length === 0) return null;
    const now = home.serverNow;
    const old =
      now === null
        ? []
        : home.pendingActions
            .map((action) => ({ subject: `action:${action.id}`, age: now - Date.parse(action.createdAt) }))
            .filter(({ age }) => age >= OLD_ACTION_MS)
            .map(({ subject, age }) => ({ subject, days: Math.floor(age / DAY_MS) }));
    const title: TitlePart[] = [counted("action à valider", "actions à valider")];
    if (old.length > 0) title.push({ kind: "age", subjects: old });
    return {
      ...base,
      subjects: home.pendingActions.map((action) => `action:${action.id}`),
      title,
      action: go("Voir", "actions"),
    };
  }
  if (!positive(input.actionsToApprove)) return null;
  return {
    ...base,
    subjects: [],
    count: input.actionsToApprove,
    title: [counted("action à valider", "actions à valider")],
    action: go("Voir", "actions"),
  };
}

function refusedCards(refused: RefusedInvoices | null | undefined): HomeCard[] {
  if (!refused || refused.ids.length === 0) return [];
  const allByClients = refused.labels.every((label) => label === "REFUSEE");
  const text = "Corrigez-la par un avoir et une nouvelle facture.";
  const many = {
    title: [
      allByClients
        ? counted("facture refusée par un client", "factures refusées par des clients")
        : counted("facture refusée ou rejetée", "factures refusées ou rejetées"),
    ],
    text,
    action: go("Voir", "factures-refusees"),
  };
  return refused.ids.map((id, index) => ({
    family: "FACTURES_REFUSEES",
    subjects: [`invoice:${id}`],
    tone: "warning",
    hideable: true,
    title: [
      {
        kind: "text",
        text:
          refused.labels[index] === "REFUSEE"
            ? "1 facture refusée par un client"
            : "1 facture rejetée par la plateforme",
      },
    ],
    text,
    action: go("Voir", "facture", { id }),
    many,
  }));
}

function requestsCard(input: DeviceCardInput): HomeCard | null {
  const title = [counted("nouvelle demande", "nouvelles demandes")];
  const action = go("Voir", "demandes");
  const base = { family: "DEMANDES", tone: "pending", hideable: true, title, action } as const;
  if (input.home) {
    const ids = input.home.newRequestIds;
    return ids.length > 0 ? { ...base, subjects: ids.map((id) => `request:${id}`) } : null;
  }
  return positive(input.newRequests) ? { ...base, subjects: [], count: input.newRequests } : null;
}

function missingEmailCard(missing: MissingEmail | null | undefined): HomeCard | null {
  if (!missing || missing.count <= 0) return null;
  return {
    family: "RELANCE_EMAIL",
    subjects: [],
    tone: "pending",
    hideable: true,
    title: [
      text(
        missing.count === 1
          ? "1 relance attend l'email du client"
          : `${missing.count} relances attendent l'email du client`,
      ),
    ],
    text: "Ajoutez son adresse : la relance sera préparée au prochain passage.",
    action: go("Compléter", "relance-email"),
  };
}

function declarationCard(reports: unknown): HomeCard | null {
  if (!isObject(reports)) return null;
  const declaration = (title: string, body: string, label: string, blocked: boolean): HomeCard => ({
    family: "DECLARATION",
    subjects: [],
    tone: blocked ? "warning" : "pending",
    hideable: true,
    title: [text(title)],
    text: body,
    action: go(label, "declarations"),
  });
  if (reports.state === "RYTHME_TVA") {
    return declaration("Précisez votre rythme de TVA", "Vos déclarations attendent cette réponse.", "Préciser", false);
  }
  if (reports.state !== "BLOQUE") return null;
  const ours = "Nous nous en occupons. Rien à faire de votre côté.";
  if (reports.blockedBy === "REFUS_ADMINISTRATION") {
    return declaration("Une déclaration a été refusée par l'administration", ours, "Voir", true);
  }
  if (reports.blockedBy === "EN_RETARD") return declaration("Une déclaration est en retard", ours, "Voir", true);
  return declaration("Une déclaration n'est pas partie", "Regardez ce qui bloque et réessayez.", "Voir", true);
}

function countCard(family: "RECUES" | "VIREMENTS", count: number | undefined): HomeCard | null {
  if (!positive(count)) return null;
  const [title, screen] =
    family === "RECUES"
      ? [counted("facture fournisseur à regarder", "factures fournisseurs à regarder"), "recues"]
      : [counted("virement à pointer", "virements à pointer"), "pointer"];
  return { family, subjects: [], tone: "pending", hideable: true, count, title: [title], action: go("Voir", screen) };
}

function taxesCard(onboarding: unknown): HomeCard | null {
  if (!isObject(onboarding)) return null;
  const taxes = isObject(onboarding.taxes) ? onboarding.taxes : null;
  const stale = onboarding.taxesStale === true;
  const incomplete = onboarding.taxesIncomplete === true;
  const confirmed = typeof taxes?.confirmedAt === "string";
  if (confirmed && !stale && !incomplete) return null;
  const [title, label] = stale
    ? ["Vos taux ont changé, vérifiez-les", "Vérifier mes taux"]
    : incomplete
      ? ["Complétez vos taux", "Compléter mes taux"]
      : ["Confirmer vos taux", "Confirmer mes taux"];
  return {
    family: "TAUX",
    subjects: [],
    tone: "pending",
    hideable: true,
    title: [text(title)],
    text:
      incomplete && !stale
        ? "Dites-nous à quel rythme vous déclarez à l'URSSAF : vos chiffres en ont besoin."
        : "Vos devis et vos cotisations ont besoin de taux confirmés par vous.",
    action: go(label, "taux"),
  };
}

function urssafCard(micro: Loose | null): HomeCard | null {
  const declaration = isObject(micro?.declaration) ? micro.declaration : null;
  if (declaration === null || declaration.ended !== true || declaration.declared != null) return null;
  const period = isObject(declaration.period) ? declaration.period : null;
  const figures = isObject(declaration.figures) ? declaration.figures : null;
  const dueOn = typeof period?.dueOn === "string" ? period.dueOn : null;
  if (!figures || figures.error != null || !Array.isArray(figures.caByActivity) || !dueOn) return null;
  let euros = 0;
  for (const activity of figures.caByActivity) {
    if (isObject(activity) && Number.isSafeInteger(activity.roundedEuros)) euros += activity.roundedEuros as number;
  }
  const today = typeof micro?.today === "string" ? micro.today : null;
  const soon = today !== null && daysBetween(today, dueOn) <= 7;
  return {
    family: "URSSAF",
    subjects: [],
    tone: soon ? "pending" : "neutral",
    hideable: true,
    title: [
      text("Déclaration URSSAF : "),
      { kind: "amount", cents: euros * 100, whole: true },
      text(` à déclarer avant le ${shortDate(dueOn)}`),
    ],
    action: go("Voir", "chiffres", { tab: "declarer" }),
  };
}

function thresholdCard(micro: Loose | null): HomeCard | null {
  const gauges = vatGauges(micro);
  const above = gauges.find((gauge) => gauge.level === "DEPASSE_BASE");
  const near = gauges.find((gauge) => gauge.level === "PROCHE");
  if (!above && !near) return null;
  const estimate = typeof near?.estimatedOn === "string" ? near.estimatedOn : null;
  const title = above
    ? "Seuil de TVA dépassé cette année"
    : estimate
      ? `Seuil de TVA : dépassement estimé vers le ${shortDate(estimate)}`
      : "Seuil de TVA bientôt atteint";
  return {
    family: "SEUIL_TVA",
    subjects: [],
    tone: "pending",
    hideable: true,
    title: [text(title)],
    action: go("Voir mes seuils", "chiffres", { tab: "seuils" }),
  };
}

function budgetCard(budget: unknown): HomeCard | null {
  if (!isObject(budget) || (budget.state !== "ALERTE" && budget.state !== "DEPASSE")) return null;
  const reached = budget.state === "DEPASSE";
  return {
    family: "BUDGET",
    subjects: [],
    tone: "pending",
    hideable: false,
    title: [text(reached ? "Assistant : budget du mois atteint" : "Assistant : 80 % du budget du mois utilisé")],
    text: reached
      ? "L'assistant reprendra le 1er. Factures, planning et remontées terrain continuent toujours."
      : "Factures, planning et remontées terrain continuent toujours.",
    action: { label: "Compris", dismissBudget: true },
  };
}

function signatureCard(onboarding: unknown): HomeCard | null {
  if (!isObject(onboarding) || onboarding.signature != null) return null;
  return {
    family: "SIGNATURE",
    subjects: [],
    tone: "pending",
    hideable: true,
    title: [text("Enregistrer votre signature")],
    text: "Vous pourrez signer vos devis en un clic.",
    action: go("Enregistrer", "signature"),
  };
}

/** The device's cards, in the table's order. */
export function deviceCards(input: DeviceCardInput): HomeCard[] {
  const micro = isObject(input.micro) ? input.micro : null;
  const cards: (HomeCard | null)[] = [
    ...vatCards(micro),
    actionsCard(input),
    ...refusedCards(input.refused),
    requestsCard(input),
    missingEmailCard(input.missingEmail),
    declarationCard(input.reports),
    countCard("RECUES", input.toReview),
    countCard("VIREMENTS", input.toMatch),
    taxesCard(input.onboarding),
    urssafCard(micro),
    thresholdCard(micro),
    budgetCard(input.budget),
    signatureCard(input.onboarding),
  ];
  return cards.filter((card): card is HomeCard => card !== null);
}
