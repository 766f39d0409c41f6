import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { readVectors } from "../testing/read-vectors";
import { beforeText, dayAndMonth, hourText, longDay, shortDate, slotText } from "./date-texts";

interface TextCase {
  readonly comment: string;
  readonly text: string;
  readonly input: readonly unknown[];
  readonly output: string;
}

const TEXTS: Readonly<Record<string, (...args: never[]) => string>> = {
  shortDate,
  dayAndMonth,
  longDay,
  hourText,
  slotText,
  beforeText,
};

const { cases } = readVectors<{ cases: TextCase[] }>("date-texts.json");

describe("date texts (shared vectors)", () => {
  it.each(cases)("$text: $comment", (c) => {
    const text = TEXTS[c.text];
    if (!text) throw new Error(`unknown text ${c.text}`);
    expect(text(...(c.input as never[]))).toBe(c.output);
  });
});

describe("date texts of malformed input", () => {
  it.each([
    [shortDate, "31/03/2026"],
    [longDay, "2026-02-30"],
    [dayAndMonth, "demain"],
    [hourText, "9:05"],
  ])("give the text back as is", (text, input) => {
    expect(text(input)).toBe(input);
  });
});

describe("short date", () => {
  it("rearranges any date without looking at a time zone", () => {
    fc.assert(
      fc.property(fc.date({ min: new Date("2000-01-01"), max: new Date("2999-12-31"), noInvalidDate: true }), (at) => {
        const iso = at.toISOString();
        const [y, m, d] = iso.slice(0, 10).split("-");
        expect(shortDate(iso)).toBe(`${d}/${m}/${y}`);
        expect(shortDate(iso.slice(0, 10))).toBe(shortDate(iso));
      }),
    );
  });
});
