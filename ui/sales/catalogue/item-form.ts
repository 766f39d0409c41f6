// The item's sheet as a form: what it holds while the owner types, the checks
// made before saving (in their order), and the item sent to the service.

import { MAX_CATALOGUE_PRICE_CENTS } from "../../rules/amounts/bounds";
import { moneyInputText, parseMoney } from "../../rules/amounts/money";
import { UNIT_NAMES, type Unit } from "../../rules/amounts/units";
import { isBlank, trimWhiteSpace } from "../../rules/fields/white-space";
import type { CatalogueItem, CatalogueItemInput } from "../../rules/records/catalogue-item";
import type { VatCategory } from "../../rules/taxes/vat-categories";
import type { CatalogueKind } from "../../rules/vocabularies/sale-natures";
import { sheetChecks, sheetTexts } from "./catalogue-texts";
import { offersUsualLength } from "./usual-lengths";

export interface ItemForm {
  readonly kind: CatalogueKind;
  readonly label: string;
  readonly reference: string;
  readonly unit: Unit;
  readonly priceText: string;
  /** None while the owner has to choose. */
  readonly vatCategory: VatCategory | null;
  readonly purchaseText: string;
  readonly onRequestLink: boolean;
  readonly restockText: string;
  readonly durationMinutes: number | null;
}

export const LABEL_MAX = 120;
export const REFERENCE_MAX = 40;
export const RESTOCK_MAX_CHARS = 3;
const RESTOCK_MAX_DAYS = 120;

/** The form of an item, or of a new one: an article counted in pieces, VAT `NORMAL`. */
export function formOf(item: CatalogueItem | undefined, vatCategory: VatCategory | null): ItemForm {
  return {
    kind: item?.kind ?? "ARTICLE",
    label: item?.label ?? "",
    reference: item?.reference ?? "",
    unit: item?.unit ?? "PIECE",
    priceText: item ? moneyInputText(item.unitPriceCents) : "",
    vatCategory,
    purchaseText: moneyInputText(item?.purchasePriceCents ?? null),
    onRequestLink: item?.onRequestLink ?? false,
    restockText: item?.restockDays == null ? "" : String(item.restockDays),
    durationMinutes: item?.durationMinutes ?? null,
  };
}

/** "Prix de vente HT (€) par pièce"; nothing after it for a flat rate. */
export function priceLabel(unit: Unit): string {
  return unit === "FORFAIT" ? sheetTexts.price : `${sheetTexts.price}${sheetTexts.per(UNIT_NAMES[unit].singular)}`;
}

export type FormCheck =
  | { readonly ok: true; readonly item: CatalogueItemInput }
  | { readonly ok: false; readonly message: string };

const refused = (message: string): FormCheck => ({ ok: false, message });

function restockDays(text: string): number | null | "invalid" {
  const typed = trimWhiteSpace(text);
  if (typed === "") return null;
  if (!/^\d+$/.test(typed)) return "invalid";
  const days = Number(typed);
  return days <= RESTOCK_MAX_DAYS ? days : "invalid";
}

/**
 * The checks of "Enregistrer", in order: a name, prices that read as euros,
 * prices within 1 000 000 €, a VAT category, a delay of 0 to 120 days (articles
 * only). Then the item to send: the trimmed label, the trimmed reference or
 * null, `restockDays` for an article only, `durationMinutes` unless the unit
 * is `HEURE` or `JOUR`.
 */
export function checkItemForm(form: ItemForm): FormCheck {
  const label = trimWhiteSpace(form.label);
  if (label === "") return refused(sheetChecks.noName);
  const price = parseMoney(form.priceText);
  const purchase = isBlank(form.purchaseText) ? null : parseMoney(form.purchaseText);
  if (price === null || (!isBlank(form.purchaseText) && purchase === null)) return refused(sheetChecks.badPrice);
  if (price > MAX_CATALOGUE_PRICE_CENTS || (purchase ?? 0) > MAX_CATALOGUE_PRICE_CENTS) {
    return refused(sheetChecks.priceTooHigh);
  }
  if (form.vatCategory === null) return refused(sheetChecks.noVat);
  const article = form.kind === "ARTICLE";
  const delay = article ? restockDays(form.restockText) : null;
  if (delay === "invalid") return refused(sheetChecks.badDelay);
  const reference = trimWhiteSpace(form.reference);
  return {
    ok: true,
    item: {
      kind: form.kind,
      label,
      reference: reference === "" ? null : reference,
      unit: form.unit,
      unitPriceCents: price,
      purchasePriceCents: purchase,
      vatCategory: form.vatCategory,
      onRequestLink: form.onRequestLink,
      restockDays: delay,
      durationMinutes: offersUsualLength(form.unit) ? form.durationMinutes : null,
    },
  };
}
