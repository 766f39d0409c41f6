import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { type CheckCase, expectedOutcome, readVectors } from "../testing/read-vectors";
import { dateOfDayNumber, dayNumber, formatCalendarDate, isCalendarDate, readCalendarDate } from "./calendar-date";
import { date1900, date2000, isoDate } from "./date-fields";
import { addDays, daysBetween } from "./day-arithmetic";

interface DayCase {
  readonly comment: string;
  readonly value?: unknown;
  readonly error?: string;
}
interface Vectors {
  fields: CheckCase[];
  addDays: (DayCase & { date: string; days: number })[];
  daysBetween: (DayCase & { from: string; to: string })[];
}

const vectors = readVectors<Vectors>("dates.json");
const KINDS = { Date2000: date2000, Date1900: date1900, IsoDate: isoDate } as const;

describe("date field kinds (shared vectors)", () => {
  it.each(vectors.fields)("$kind: $comment", (c) => {
    expect(KINDS[c.kind as keyof typeof KINDS].check(c.input)).toEqual(expectedOutcome(c));
  });
});

describe("adding days (shared vectors)", () => {
  it.each(vectors.addDays)("$comment", (c) => {
    if (c.error !== undefined) expect(() => addDays(c.date, c.days)).toThrow(c.error);
    else expect(addDays(c.date, c.days)).toBe(c.value);
  });

  it("refuses a fractional number of days", () => {
    expect(() => addDays("2026-03-28", 0.5)).toThrow("date invalide : 2026-03-28");
    expect(() => addDays("2026-03-28", Number.NaN)).toThrow("date invalide : 2026-03-28");
  });

  it("refuses a result beyond the year 9999", () => {
    expect(() => addDays("9999-12-31", 1)).toThrow("date invalide : 9999-12-31");
    expect(() => addDays("0000-01-01", -1)).toThrow("date invalide : 0000-01-01");
  });
});

describe("days between (shared vectors)", () => {
  it.each(vectors.daysBetween)("$comment", (c) => {
    if (c.error !== undefined) expect(() => daysBetween(c.from, c.to)).toThrow(c.error);
    else expect(daysBetween(c.from, c.to)).toBe(c.value);
  });
});

// Any "AAAA-MM-JJ" text with numbers in range, real day or not.
const dateShapes = fc
  .tuple(fc.integer({ min: 0, max: 9999 }), fc.integer({ min: 0, max: 13 }), fc.integer({ min: 0, max: 32 }))
  .map(([y, m, d]) => `${String(y).padStart(4, "0")}-${String(m).padStart(2, "0")}-${String(d).padStart(2, "0")}`);

const realDates = fc
  .integer({ min: dayNumber({ year: 10, month: 1, day: 1 }), max: dayNumber({ year: 9990, month: 12, day: 31 }) })
  .map((n) => formatCalendarDate(dateOfDayNumber(n)));

// The definition of a real day: read at midnight UTC, it prints back identical.
function printsBackIdentical(text: string): boolean {
  const at = new Date(0);
  const [y, m, d] = text.split("-").map(Number) as [number, number, number];
  at.setUTCFullYear(y, m - 1, d);
  return at.toISOString().slice(0, 10) === text;
}

describe("calendar arithmetic", () => {
  it("calls a day real exactly when it prints back identical at midnight UTC", () => {
    fc.assert(
      fc.property(dateShapes, (text) => {
        expect(isCalendarDate(text)).toBe(printsBackIdentical(text));
      }),
    );
  });

  it("numbers days as the milliseconds of midnight UTC do", () => {
    fc.assert(
      fc.property(realDates, (text) => {
        const date = readCalendarDate(text);
        if (!date) throw new Error(text);
        expect(dayNumber(date)).toBe(Date.parse(`${text}T00:00:00Z`) / 86_400_000);
      }),
    );
  });

  it("undoes adding days by subtracting them, and counts them back", () => {
    fc.assert(
      fc.property(realDates, fc.integer({ min: -3000, max: 3000 }), (date, days) => {
        const moved = addDays(date, days);
        expect(addDays(moved, -days)).toBe(date);
        expect(daysBetween(date, moved)).toBe(days);
        expect(isCalendarDate(moved)).toBe(true);
      }),
    );
  });
});
