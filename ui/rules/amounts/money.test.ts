// @vitest-environment node
import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { MAX_PARSED_CENTS, moneyInputText, moneyText, parseMoney, wholeEuroText, wholeEuroTextOfCents } from "./money";
import { readAmountVectors } from "./test-vectors";

interface TextVectors {
  moneyText: { cents: number; text: string }[];
  wholeEuroTextOfCents: { cents: number; text: string }[];
  wholeEuroText: { euros: number; text: string }[];
  moneyInputText: { cents: number | null; text: string }[];
}
const texts = readAmountVectors<TextVectors>("money-text.json");
const parses = readAmountVectors<{ parseMoney: { text: string; cents: number | null }[] }>("money-parse.json");

describe("money texts", () => {
  it.each(texts.moneyText)("moneyText($cents) is $text", ({ cents, text }) => {
    expect(moneyText(cents)).toBe(text);
  });
  it.each(texts.wholeEuroTextOfCents)("wholeEuroTextOfCents($cents) is $text", ({ cents, text }) => {
    expect(wholeEuroTextOfCents(cents)).toBe(text);
  });
  it.each(texts.wholeEuroText)("wholeEuroText($euros) is $text", ({ euros, text }) => {
    expect(wholeEuroText(euros)).toBe(text);
  });
  it.each(texts.moneyInputText)("moneyInputText($cents) is '$text'", ({ cents, text }) => {
    expect(moneyInputText(cents)).toBe(text);
  });

  it("uses plain spaces only", () => {
    expect(moneyText(123456789)).toBe("1\u0020234\u0020567,89\u0020€");
    expect(moneyText(-123456789)).not.toMatch(/[\u00a0\u202f]/);
  });

  it("refuses a number that is not a whole count of cents", () => {
    expect(() => moneyText(1.5)).toThrow(new RangeError("montant invalide : 1.5"));
    expect(() => moneyText(Number.NaN)).toThrow(RangeError);
  });
});

describe("parseMoney", () => {
  it.each(parses.parseMoney)("reads '$text' as $cents", ({ text, cents }) => {
    expect(parseMoney(text)).toBe(cents);
  });

  it("reads back every amount it can hold from its input text and from its money text", () => {
    fc.assert(
      fc.property(fc.integer({ min: 0, max: MAX_PARSED_CENTS }), (cents) => {
        expect(parseMoney(moneyInputText(cents))).toBe(cents);
        expect(parseMoney(moneyText(cents).replace(/ €$/, ""))).toBe(cents);
      }),
    );
  });

  it("ignores white space wherever it is typed", () => {
    const spaces = fc.constantFrom(" ", "\u00a0", "\u202f", "\t", "\u2009", "\n");
    fc.assert(
      fc.property(
        fc.integer({ min: 0, max: MAX_PARSED_CENTS }),
        fc.array(fc.tuple(fc.nat(), spaces)),
        (cents, cuts) => {
          let text = moneyInputText(cents);
          for (const [at, space] of cuts) {
            const i = at % (text.length + 1);
            text = text.slice(0, i) + space + text.slice(i);
          }
          expect(parseMoney(text)).toBe(cents);
        },
      ),
    );
  });

  it("gives nothing for a third decimal or more than 7 digits of euros", () => {
    fc.assert(
      fc.property(fc.stringMatching(/^[0-9]{1,7}[.,][0-9]{3,5}$|^[0-9]{8,12}$/), (text) => {
        expect(parseMoney(text)).toBeNull();
      }),
    );
  });
});
