/**
 * White space as the rules understand it: tab, vertical tab, form feed, space,
 * no-break space, the byte order mark, every Unicode space separator, and the
 * line terminators LF, CR, U+2028 and U+2029. This is exactly the set that
 * `String.prototype.trim` and the `\s` class remove, and the set the service
 * uses too.
 */
const WHITE_SPACE = /\s/gu;

/** Removes white space at both ends. */
export function trimWhiteSpace(text: string): string {
  return text.trim();
}

/** Removes every white-space character, wherever it stands. */
export function removeWhiteSpace(text: string): string {
  return text.replace(WHITE_SPACE, "");
}

/** True when the text holds nothing but white space (or nothing at all). */
export function isBlank(text: string): boolean {
  return text.trim() === "";
}
