import { resolveTimeZone } from "./time-zone";

type Parts = Partial<Record<Intl.DateTimeFormatPartTypes, string>>;

const formatters = new Map<string, Intl.DateTimeFormat>();

function formatterFor(zone: string): Intl.DateTimeFormat {
  let formatter = formatters.get(zone);
  if (!formatter) {
    formatter = new Intl.DateTimeFormat("fr-FR", {
      timeZone: zone,
      year: "numeric",
      month: "2-digit",
      day: "2-digit",
      hour: "2-digit",
      minute: "2-digit",
      hourCycle: "h23",
    });
    formatters.set(zone, formatter);
  }
  return formatter;
}

function partsOf(at: string | Date, zone: string | null | undefined): Parts | null {
  const moment = typeof at === "string" ? new Date(at) : at;
  if (Number.isNaN(moment.getTime())) return null;
  const parts: Parts = {};
  for (const part of formatterFor(resolveTimeZone(zone)).formatToParts(moment)) parts[part.type] = part.value;
  return parts;
}

const unreadable = (at: string | Date): string => (typeof at === "string" ? at : "");

/**
 * The day of an instant as printed in the zone: "JJ/MM/AAAA". An unknown or
 * missing zone means "Europe/Paris"; an unreadable instant is given back as is.
 */
export function instantDate(at: string | Date, zone?: string | null): string {
  const p = partsOf(at, zone);
  return p ? `${p.day}/${p.month}/${p.year}` : unreadable(at);
}

/** The time of an instant in the zone: "HH:MM" on 24 hours. */
export function instantTime(at: string | Date, zone?: string | null): string {
  const p = partsOf(at, zone);
  return p ? `${p.hour}:${p.minute}` : unreadable(at);
}

/**
 * The calendar date "AAAA-MM-JJ" of an instant in the zone: with the current
 * instant as argument, today's date for the organisation.
 */
export function instantCalendarDate(at: string | Date, zone?: string | null): string {
  const p = partsOf(at, zone);
  return p ? `${p.year}-${p.month}-${p.day}` : unreadable(at);
}
