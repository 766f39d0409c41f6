// The conditions of a quote as typed: the validity in days and the deposit
// choices, shared by the editor and the quote settings.

import { rateText } from "../../rules/amounts/rates";

export const VALIDITY_MESSAGE = "La validité va de 1 à 365 jours.";

/** 1 to 3 digits, from 1 to 365; the number, or null. */
export function parseValidity(text: string): number | null {
  if (!/^[0-9]{1,3}$/.test(text)) return null;
  const days = Number(text);
  return days >= 1 && days <= 365 ? days : null;
}

export interface DepositChoice {
  readonly value: number | null;
  readonly text: string;
}

export const NO_DEPOSIT = "Aucun";
const OFFERED_DEPOSITS = [2000, 3000, 4000, 5000] as const;

/** None, 20 %, 30 %, 40 % and 50 %, plus the value held when it is another one. */
export function depositChoices(held: number | null): readonly DepositChoice[] {
  const values: (number | null)[] = [null, ...OFFERED_DEPOSITS];
  if (!values.includes(held)) values.push(held);
  return values.map((value) => ({ value, text: value === null ? NO_DEPOSIT : rateText(value) }));
}
