// Which of the palette's actions match the typed text, and in which order.

export interface PaletteAction {
  readonly id: string;
  readonly label: string;
  readonly enabled: boolean;
}

/** Accents decomposed and their marks removed, then lower case: "Mon Équipe" gives "mon equipe". */
export function normalizeLabel(text: string): string {
  return text.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

/** The words of a normalised label, split on white space and on straight and typographic apostrophes. */
function words(normalized: string): string[] {
  return normalized.split(/[\s'’]+/u).filter((word) => word !== "");
}

/**
 * The enabled actions for the text: all of them, in order, for a blank text;
 * otherwise those whose label contains every word of the text, first those
 * with a word starting with the text's first word, then the others, each in
 * the actions' order.
 */
export function filterActions<A extends PaletteAction>(actions: readonly A[], typed: string): A[] {
  const enabled = actions.filter((action) => action.enabled);
  const tokens = normalizeLabel(typed)
    .split(/\s+/u)
    .filter((token) => token !== "");
  if (tokens.length === 0) return enabled;
  const [first = ""] = tokens;
  const matching = enabled
    .map((action) => ({ action, label: normalizeLabel(action.label) }))
    .filter(({ label }) => tokens.every((token) => label.includes(token)));
  const startsWord = ({ label }: { label: string }) => words(label).some((word) => word.startsWith(first));
  return [...matching.filter(startsWord), ...matching.filter((m) => !startsWord(m))].map(({ action }) => action);
}
