// The sections and lines of the client page: each section's title, and each
// line's title, detail and tone.

import { moneyText } from "../../rules/amounts/money";
import { shortDate } from "../../rules/dates/date-texts";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import type { TradePack } from "../../rules/trade-packs/trade-packs";
import type { OverviewLine, SectionKey } from "./client-records";

export type Tone = "pending" | "ok" | null;

interface Labelled {
  readonly label: string;
  readonly tone: Tone;
}

const QUOTE_STATES: Readonly<Record<string, Labelled>> = {
  BROUILLON: { label: "Brouillon", tone: null },
  EN_ATTENTE: { label: "Signé, en attente du client", tone: "pending" },
  EXPIRE: { label: "Expiré", tone: null },
  ACCEPTE: { label: "Accepté", tone: "ok" },
  REFUSE: { label: "Refusé", tone: null },
  REMPLACE: { label: "Remplacé", tone: null },
  ANNULE: { label: "Annulé", tone: null },
};

const INVOICE_STATES: Readonly<Record<string, Labelled>> = {
  BROUILLON: { label: "Brouillon", tone: null },
  A_PAYER: { label: "À payer", tone: "pending" },
  EN_RETARD: { label: "En retard", tone: "pending" },
  PAYEE: { label: "Payée", tone: "ok" },
  ANNULEE_PAR_AVOIR: { label: "Annulée par un avoir", tone: null },
  A_REMBOURSER: { label: "Trop payé : à rembourser", tone: "pending" },
};

const FOLDER_STATES: Readonly<Record<string, Labelled>> = {
  A_COMPLETER: { label: "À compléter", tone: null },
  A_VERIFIER: { label: "À vérifier", tone: "pending" },
  COMPLET: { label: "Complet", tone: "ok" },
};

const DOCUMENT_STATES: Readonly<Record<string, string>> = {
  IMPORTE: "Importé",
  SIGNE: "Signé",
  ENVOYE: "Envoyé",
};

/** An invoice's state: "Avoir" for a credit note that is not a draft; an unknown state reads as `A_PAYER`. */
export function invoiceStateLabel(state: string, kind: string | null): Labelled {
  if (kind === "AVOIR" && state !== "BROUILLON") return { label: "Avoir", tone: null };
  return INVOICE_STATES[state] ?? (INVOICE_STATES.A_PAYER as Labelled);
}

function missionStatus(state: string, pack: TradePack | null): Labelled | null {
  const words = missionWording(pack);
  switch (state) {
    case "A_FAIRE":
      return { label: "À faire", tone: null };
    case "COMMENCEE":
      return { label: words.started, tone: "pending" };
    case "TERMINEE":
      return { label: words.finished, tone: "ok" };
    case "ANNULEE":
      return { label: words.cancelled, tone: null };
    default:
      return null;
  }
}

/** "Devis (3)"; missions in the trade pack's plural. */
export function sectionTitle(key: SectionKey, count: number, pack: TradePack | null): string {
  const names: Record<SectionKey, string> = {
    QUOTES: "Devis",
    INVOICES: "Factures",
    FOLDERS: "Dossiers administratifs",
    MISSIONS: missionWording(pack).plural,
    DOCUMENTS: "Documents signés",
  };
  return `${names[key]} (${count})`;
}

export interface LineText {
  readonly title: string;
  readonly detail: string;
  readonly tone: Tone;
}

const joined = (parts: readonly (string | null | undefined)[]) =>
  parts.filter((part): part is string => typeof part === "string" && part !== "").join(" · ");

const dateText = (date: string | null) => (date ? shortDate(date) : null);
const amountText = (cents: number | null) => (cents === null ? null : moneyText(cents));

/** A line of a section: its title (the label, or the section's word for one without), detail and tone. */
export function lineText(key: SectionKey, line: OverviewLine, pack: TradePack | null): LineText {
  switch (key) {
    case "QUOTES": {
      const state = QUOTE_STATES[line.state];
      return {
        title: line.label ?? "Devis en préparation",
        detail: joined([state?.label, amountText(line.amountCents), dateText(line.date)]),
        tone: state?.tone ?? null,
      };
    }
    case "INVOICES": {
      const state = invoiceStateLabel(line.state, line.kind);
      const draft = line.state === "BROUILLON";
      const cents =
        line.amountCents === null || draft
          ? null
          : line.kind === "AVOIR"
            ? -Math.abs(line.amountCents)
            : line.amountCents;
      return {
        title: line.label ?? "Facture en préparation",
        detail: joined([state.label, amountText(cents), dateText(line.date)]),
        tone: state.tone,
      };
    }
    case "FOLDERS": {
      const state = FOLDER_STATES[line.state];
      return {
        title: line.label ?? "Dossier",
        detail: joined([line.archived ? "Rangé" : state?.label, dateText(line.date)]),
        tone: null,
      };
    }
    case "MISSIONS":
      return {
        title: line.label ?? missionWording(pack).singular,
        detail: joined([missionStatus(line.state, pack)?.label, dateText(line.date) ?? "Sans date"]),
        tone: null,
      };
    case "DOCUMENTS":
      return {
        title: line.label ?? "Document",
        detail: joined([line.archived ? "Rangé" : DOCUMENT_STATES[line.state], dateText(line.date)]),
        tone: line.state === "IMPORTE" ? "pending" : "ok",
      };
  }
}
