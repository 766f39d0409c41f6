/** Bounds of sales documents, in the integer units of each field. */

/** Lines per quote or invoice. */
export const MAX_LINES = 200;
/** Quantity of a line, in thousandths: 0,001 to 1 000 000 units. */
export const MIN_QTY_MILLI = 1;
export const MAX_QTY_MILLI = 1_000_000_000;
/** Unit price of a line, excluding VAT, in cents: 0 to 1 000 000 €. */
export const MIN_UNIT_PRICE_CENTS = 0;
export const MAX_UNIT_PRICE_CENTS = 100_000_000;
/** Total including VAT of a document, in cents: 100 000 000 €. */
export const MAX_DOCUMENT_TTC_CENTS = 10_000_000_000;
/** Validity of a quote, in days. */
export const MIN_VALIDITY_DAYS = 1;
export const MAX_VALIDITY_DAYS = 365;
/** Deposit rate of a quote, in basis points (or none). */
export const MIN_DEPOSIT_BP = 1;
export const MAX_DEPOSIT_BP = 10_000;
/** Payment delay of an invoice, in days. */
export const MIN_PAYMENT_DAYS = 0;
export const MAX_PAYMENT_DAYS = 60;
/** A payment, or a deposit given as an amount, in cents. */
export const MIN_PAYMENT_CENTS = 1;
export const MAX_PAYMENT_CENTS = 10_000_000_000;
/** Share capital, in cents. */
export const MIN_SHARE_CAPITAL_CENTS = 1;
export const MAX_SHARE_CAPITAL_CENTS = 100_000_000_000;
/** Catalogue prices (sale and purchase), in cents. */
export const MIN_CATALOGUE_PRICE_CENTS = 0;
export const MAX_CATALOGUE_PRICE_CENTS = 100_000_000;
/** A rate, in basis points: 10000 is 100 %. */
export const MAX_RATE_BP = 10_000;
