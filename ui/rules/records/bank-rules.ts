import { integerInRange } from "../fields/basic-kinds";
import type { FieldKind } from "../fields/field-check";
import { refine } from "./record-check";

export const ZERO_AMOUNT = "montant nul";

/** The amount of a bank statement line: -10 000 000 000 to 10 000 000 000 cents, never 0. */
export const bankLineAmountCents: FieldKind<number> = refine(
  integerInRange(-10_000_000_000, 10_000_000_000),
  (cents) => (cents === 0 ? ZERO_AMOUNT : null),
);
