// Hiding a home card until tomorrow: its subjects (or, when it has none, its
// family alone) go to the service 20 at a time.

/** What a hidden card names. */
export interface HiddenCard {
  readonly family: string;
  readonly subjects: readonly string[];
}

/** The most subjects one `hideHome` call carries. */
export const HIDE_CHUNK = 20;

/** The bodies of the `hideHome` calls that hide `card`. */
export function hideHomeBodies(card: HiddenCard): { family: string; subjects: string[] }[] {
  const subjects = card.subjects.length > 0 ? [...card.subjects] : [card.family];
  const bodies: { family: string; subjects: string[] }[] = [];
  for (let start = 0; start < subjects.length; start += HIDE_CHUNK) {
    bodies.push({ family: card.family, subjects: subjects.slice(start, start + HIDE_CHUNK) });
  }
  return bodies;
}
