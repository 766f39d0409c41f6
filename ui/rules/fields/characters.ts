/** Classes of characters that text fields refuse. */

/** C0 controls, U+0000 to U+001F. */
export const isC0 = (codePoint: number): boolean => codePoint <= 0x1f;
/** DEL, U+007F. */
export const isDel = (codePoint: number): boolean => codePoint === 0x7f;
/** C1 controls, U+0080 to U+009F. */
export const isC1 = (codePoint: number): boolean => codePoint >= 0x80 && codePoint <= 0x9f;
/** The Unicode line and paragraph separators, U+2028 and U+2029. */
export const isUnicodeLineSeparator = (codePoint: number): boolean => codePoint === 0x2028 || codePoint === 0x2029;

export const TAB = 0x09;
export const LF = 0x0a;

/** Number of characters (code points) of a text, as length bounds count them. */
export function characterCount(text: string): number {
  let count = 0;
  for (const _ of text) count += 1;
  return count;
}

/** True when some character of the text is refused by the predicate. */
export function hasRefusedCharacter(text: string, refused: (codePoint: number) => boolean): boolean {
  for (const character of text) {
    if (refused(character.codePointAt(0) ?? 0)) return true;
  }
  return false;
}
