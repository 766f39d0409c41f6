import { twoDigits } from "./digits";
import { roundedRatio } from "./rounding";

/** French texts of rates in basis points (10000 is 100 %). */

function requireWhole(value: number): void {
  if (!Number.isSafeInteger(value)) throw new RangeError(`taux invalide : ${value}`);
}

/** Hundredths written with up to two decimals, trailing zeros and point dropped: 1250 gives "12,5". */
function hundredthsText(value: number): string {
  requireWhole(value);
  const abs = value < 0 ? -value : value;
  const rest = abs % 100;
  const whole = (abs - rest) / 100;
  const sign = value < 0 ? "-" : "";
  if (rest === 0) return `${sign}${whole}`;
  if (rest % 10 === 0) return `${sign}${whole},${rest / 10}`;
  return `${sign}${whole},${twoDigits(rest)}`;
}

/** Whole percent, then a comma and two-digit remainder when not whole: 2000 "20 %", 550 "5,50 %". */
export function rateText(bp: number): string {
  requireWhole(bp);
  const abs = bp < 0 ? -bp : bp;
  const rest = abs % 100;
  const whole = (abs - rest) / 100;
  const sign = bp < 0 ? "-" : "";
  return rest === 0 ? `${sign}${whole} %` : `${sign}${whole},${twoDigits(rest)} %`;
}

/** Up to two decimals, trailing zeros dropped: 2000 "20 %", 550 "5,5 %", 1205 "12,05 %". */
export function shortRateText(bp: number): string {
  return `${hundredthsText(bp)} %`;
}

/**
 * Text pre-filling a percentage field (basis points) or a deposit amount
 * field (cents): 3000 gives "30", 1250 "12,5", 1205 "12,05".
 */
export function percentInputText(value: number): string {
  return hundredthsText(value);
}

/** A share in basis points as a whole percent, rounded half away from zero: 1250 "13 %", -1250 "-13 %". */
export function wholePercentText(bp: number): string {
  return `${roundedRatio(bp, 1, 100)} %`;
}
