/**
 * Whether an address from outside (the service, a customer, a document) may be
 * opened as a link: an absolute https address with a host, written without
 * spaces or control characters, and without a user name or password before
 * the host (which would let "https://ardoxa.fr@ailleurs.example" pass for
 * another site). Anything else is shown as text, never opened.
 */
export function isSafeOutsideUrl(text: string): boolean {
  // biome-ignore lint/suspicious/noControlCharactersInRegex: refuses control characters in an address
  if (!/^https:\/\//i.test(text) || /[\s\u0000-\u001f\u007f-\u009f]/.test(text)) return false;
  try {
    const url = new URL(text);
    return url.protocol === "https:" && url.hostname !== "" && url.username === "" && url.password === "";
  } catch {
    return false;
  }
}
