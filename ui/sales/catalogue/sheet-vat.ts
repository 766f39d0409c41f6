// The VAT choice of an item's sheet. The options are fetched when the sheet
// opens: a category that is not among them is cleared, so the owner must
// choose; when they cannot be fetched, only the item's current category is
// offered, labelled "TVA". When VAT is not charged the choice is hidden, so a
// category not offered then takes the default one instead of blocking the save.

import { defaultVatCategory, type VatChoice, vatChoices } from "../../rules/lines/new-line";
import { type VatCategory, type VatCategoryOptions, vatOptionOf } from "../../rules/taxes/vat-categories";
import { sheetTexts } from "./catalogue-texts";

/** The options as fetched, or "failed" when they could not be. */
export type FetchedVatOptions = VatCategoryOptions | "failed";

export interface SheetVat {
  /** Whether the choice is shown: not when the options say VAT is not charged. */
  readonly shown: boolean;
  readonly choices: readonly VatChoice[];
  /** "Taux de la métropole, en attendant que vous confirmiez vos taux." */
  readonly unconfirmed: boolean;
}

/** The category the sheet starts with: the item's (or `NORMAL` for a new one), cleared when not offered. */
export function startingVatCategory(options: FetchedVatOptions, category: VatCategory): VatCategory | null {
  if (options === "failed") return category;
  if (vatOptionOf(options.options, category) !== undefined) return category;
  return options.chargesVat ? null : defaultVatCategory(options.options);
}

export function sheetVat(options: FetchedVatOptions, category: VatCategory | null): SheetVat {
  if (options === "failed") {
    const choices = category === null ? [] : [{ category, text: sheetTexts.vat }];
    return { shown: true, choices, unconfirmed: false };
  }
  return {
    shown: options.chargesVat,
    choices: vatChoices(options.options, category),
    unconfirmed: !options.confirmed,
  };
}
