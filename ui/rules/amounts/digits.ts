/** Digit texts shared by the amount, quantity and rate texts. */

/** The digits of a whole number grouped by three from the right, with plain spaces. */
export function groupThousands(whole: number): string {
  const digits = String(whole);
  const head = digits.length % 3 || 3;
  let out = digits.slice(0, head);
  for (let i = head; i < digits.length; i += 3) out += ` ${digits.slice(i, i + 3)}`;
  return out;
}

export function twoDigits(value: number): string {
  return value < 10 ? `0${value}` : String(value);
}
