import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { instantCalendarDate, instantDate, instantTime } from "./instant-texts";
import { DEFAULT_TIME_ZONE, isKnownTimeZone, resolveTimeZone } from "./time-zone";

describe("texts of an instant in the organisation's time zone", () => {
  it.each([
    ["winter in Paris: UTC+1", "2026-01-15T23:30:00.000Z", "Europe/Paris", "16/01/2026", "00:30"],
    ["summer in Paris: UTC+2", "2026-07-01T21:59:00Z", "Europe/Paris", "01/07/2026", "23:59"],
    ["the spring change of time in Paris", "2026-03-29T01:00:00Z", "Europe/Paris", "29/03/2026", "03:00"],
    ["just before the change", "2026-03-29T00:59:00Z", "Europe/Paris", "29/03/2026", "01:59"],
    ["La Réunion: UTC+4", "2026-03-31T21:00:00Z", "Indian/Reunion", "01/04/2026", "01:00"],
    ["Guadeloupe: UTC-4", "2026-04-01T02:00:00Z", "America/Guadeloupe", "31/03/2026", "22:00"],
    ["Guyane: UTC-3", "2026-04-01T02:00:00Z", "America/Cayenne", "31/03/2026", "23:00"],
    ["Mayotte: UTC+3", "2026-12-31T21:00:00Z", "Indian/Mayotte", "01/01/2027", "00:00"],
    ["midnight is 00:00, not 24:00", "2026-05-31T22:00:00Z", "Europe/Paris", "01/06/2026", "00:00"],
    ["no zone means Paris", "2026-01-15T23:30:00Z", null, "16/01/2026", "00:30"],
    ["an unknown zone means Paris", "2026-01-15T23:30:00Z", "Mars/Olympus", "16/01/2026", "00:30"],
    ["an empty zone means Paris", "2026-01-15T23:30:00Z", "", "16/01/2026", "00:30"],
  ])("%s", (_, at, zone, date, time) => {
    expect(instantDate(at, zone)).toBe(date);
    expect(instantTime(at, zone)).toBe(time);
  });

  it("gives today's calendar date in the zone for the current instant passed in", () => {
    expect(instantCalendarDate(new Date("2026-12-31T23:30:00Z"), "Europe/Paris")).toBe("2027-01-01");
    expect(instantCalendarDate("2026-12-31T23:30:00Z", "America/Martinique")).toBe("2026-12-31");
  });

  it("gives an unreadable instant back as is", () => {
    expect(instantDate("hier", "Europe/Paris")).toBe("hier");
    expect(instantTime("hier")).toBe("hier");
    expect(instantDate(new Date(Number.NaN))).toBe("");
  });

  it("matches the UTC day and time in the UTC zone", () => {
    fc.assert(
      fc.property(fc.date({ min: new Date("2000-01-01"), max: new Date("2999-12-31"), noInvalidDate: true }), (at) => {
        const iso = at.toISOString();
        expect(instantCalendarDate(iso, "UTC")).toBe(iso.slice(0, 10));
        expect(instantTime(iso, "UTC")).toBe(iso.slice(11, 16));
      }),
    );
  });
});

describe("time zone of the organisation", () => {
  it("defaults to Europe/Paris", () => {
    expect(DEFAULT_TIME_ZONE).toBe("Europe/Paris");
    expect(resolveTimeZone(undefined)).toBe("Europe/Paris");
    expect(resolveTimeZone("Indian/Reunion")).toBe("Indian/Reunion");
    expect(isKnownTimeZone("Nowhere/Land")).toBe(false);
  });
});
