import { removeWhiteSpace } from "../fields/white-space";
import { MAX_QTY_MILLI } from "./bounds";
import { groupThousands } from "./digits";
import { UNIT_NAMES, type Unit, unitAllowsDecimals } from "./units";

/** Quantities in thousandths of a unit: the parser of typed quantities and their texts. */

export type QuantityError = "QUANTITE_INVALIDE" | "UNITE_ENTIERE";

export type ParsedQuantity = { readonly qtyMilli: number } | { readonly error: QuantityError };

const QUANTITY_PATTERN = /^(\d{1,7})(?:[.,](\d{1,3}))?$/;

/**
 * Reads a typed quantity: white space removed, then 1 to 7 digits,
 * optionally "." or "," and 1 to 3 digits. Above 1 000 000 units it is
 * QUANTITE_INVALIDE; in a unit without decimals a fraction is UNITE_ENTIERE.
 * Zero parses (the line check refuses it).
 */
export function parseQuantity(text: string, unit: Unit): ParsedQuantity {
  const match = QUANTITY_PATTERN.exec(removeWhiteSpace(text));
  if (match === null) return { error: "QUANTITE_INVALIDE" };
  const decimals = match[2] ?? "";
  const qtyMilli = Number(match[1]) * 1000 + (decimals.length === 0 ? 0 : Number(decimals.padEnd(3, "0")));
  if (qtyMilli > MAX_QTY_MILLI) return { error: "QUANTITE_INVALIDE" };
  if (!unitAllowsDecimals(unit) && qtyMilli % 1000 !== 0) return { error: "UNITE_ENTIERE" };
  return { qtyMilli };
}

/** 1500 gives "1,5", 1000000 gives "1 000", 1 gives "0,001". */
export function quantityText(qtyMilli: number): string {
  if (!Number.isSafeInteger(qtyMilli)) throw new RangeError(`quantité invalide : ${qtyMilli}`);
  const abs = qtyMilli < 0 ? -qtyMilli : qtyMilli;
  const rest = abs % 1000;
  const sign = qtyMilli < 0 ? "-" : "";
  const whole = `${sign}${groupThousands((abs - rest) / 1000)}`;
  if (rest === 0) return whole;
  return `${whole},${String(rest).padStart(3, "0").replace(/0+$/, "")}`;
}

/** The unit's plural from 2 units on, its singular below: "1,999 heure", "2 heures", "0 pièce". */
export function quantityWithUnit(qtyMilli: number, unit: Unit): string {
  const names = UNIT_NAMES[unit];
  const abs = qtyMilli < 0 ? -qtyMilli : qtyMilli;
  return `${quantityText(qtyMilli)} ${abs >= 2000 ? names.plural : names.singular}`;
}
