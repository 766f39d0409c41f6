/** The zone of an organisation whose profile gives none. */
export const DEFAULT_TIME_ZONE = "Europe/Paris";

const known = new Map<string, boolean>();

/** True when the platform knows the IANA time zone. */
export function isKnownTimeZone(zone: string): boolean {
  let answer = known.get(zone);
  if (answer === undefined) {
    try {
      new Intl.DateTimeFormat("fr-FR", { timeZone: zone });
      answer = zone !== "";
    } catch {
      answer = false;
    }
    known.set(zone, answer);
  }
  return answer;
}

/** The zone to print instants in: the organisation's, or "Europe/Paris" when it has none or it is unknown. */
export function resolveTimeZone(zone: string | null | undefined): string {
  return zone && isKnownTimeZone(zone) ? zone : DEFAULT_TIME_ZONE;
}
