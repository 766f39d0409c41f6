import { moneyText } from "../amounts/money";
import { rateText } from "../amounts/rates";
import type { QuoteSettings } from "../taxes/quote-settings";

/** The legal mentions a quote's preview and settings show. */

export const QUOTE_MENTIONS = {
  vatExemption: "TVA non applicable, article 293 B du CGI.",
  freeQuote: "Devis gratuit.",
  insuranceHint: "Affichée sur vos devis si vous la remplissez. Obligatoire pour certains métiers du bâtiment.",
} as const;

/** The payment terms followed, when `freeQuote`, by "Devis gratuit.", on one line. */
export function quotePaymentTermsLine(settings: Pick<QuoteSettings, "paymentTerms" | "freeQuote">): string {
  const parts = [settings.paymentTerms.trim(), settings.freeQuote ? QUOTE_MENTIONS.freeQuote : ""];
  return parts.filter((part) => part !== "").join(" ");
}

export interface DepositMention {
  /** "Acompte à la commande (30 %)". */
  readonly label: string;
  readonly amount: string;
}

/** The deposit of a quote: its rate text in the label, then the money text of the amount. */
export function quoteDepositMention(depositBp: number, depositCents: number): DepositMention {
  return { label: `Acompte à la commande (${rateText(depositBp)})`, amount: moneyText(depositCents) };
}

/**
 * The professional insurance: insurer, policy number and covered area, each
 * when given; null when the settings leave all three empty.
 */
export function insuranceMention(
  settings: Pick<QuoteSettings, "insurerName" | "insurancePolicy" | "insuranceArea">,
): readonly string[] | null {
  const parts = [settings.insurerName, settings.insurancePolicy, settings.insuranceArea].filter(
    (part): part is string => part !== null && part.trim() !== "",
  );
  return parts.length === 0 ? null : parts;
}
