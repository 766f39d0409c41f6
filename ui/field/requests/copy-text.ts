// Copying the address or the link: the clipboard, or, when it refuses, the
// text itself in the notice so that the user can copy it by hand.

export async function copyText(text: string, copied: string): Promise<string> {
  try {
    if (!navigator.clipboard) throw new Error("no clipboard");
    await navigator.clipboard.writeText(text);
    return copied;
  } catch {
    return text;
  }
}
