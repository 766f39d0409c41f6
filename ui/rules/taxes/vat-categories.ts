/** VAT categories and the options the service returns for the organisation. */

export const VAT_CATEGORIES = ["NORMAL", "INTERMEDIAIRE", "REDUIT", "PARTICULIER", "DOM_1_75", "DOM_1_05"] as const;

export type VatCategory = (typeof VAT_CATEGORIES)[number];

/** A category with its current rate and label, as offered to a line or a catalogue item. */
export interface VatCategoryOption {
  readonly category: VatCategory;
  readonly rateBp: number;
  readonly label: string;
}

/** The answer of `vatCategories`. */
export interface VatCategoryOptions {
  /** The organisation's rates are confirmed, so VAT can be computed. */
  readonly confirmed: boolean;
  readonly chargesVat: boolean;
  readonly options: readonly VatCategoryOption[];
}

export function isVatCategory(value: unknown): value is VatCategory {
  return typeof value === "string" && (VAT_CATEGORIES as readonly string[]).includes(value);
}

/** The option of a category, or undefined when the organisation is not offered it. */
export function vatOptionOf(
  options: readonly VatCategoryOption[],
  category: VatCategory | null,
): VatCategoryOption | undefined {
  return category === null ? undefined : options.find((option) => option.category === category);
}
