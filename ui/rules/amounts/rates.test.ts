// @vitest-environment node
import { describe, expect, it } from "vitest";
import { percentInputText, rateText, shortRateText, wholePercentText } from "./rates";
import { readAmountVectors } from "./test-vectors";

interface RateVectors {
  rateText: { bp: number; text: string }[];
  shortRateText: { bp: number; text: string }[];
  percentInputText: { value: number; text: string }[];
  wholePercentText: { bp: number; text: string }[];
}
const vectors = readAmountVectors<RateVectors>("rates.json");

describe("rate texts", () => {
  it.each(vectors.rateText)("rateText($bp) is $text", ({ bp, text }) => {
    expect(rateText(bp)).toBe(text);
  });
  it.each(vectors.shortRateText)("shortRateText($bp) is $text", ({ bp, text }) => {
    expect(shortRateText(bp)).toBe(text);
  });
  it.each(vectors.percentInputText)("percentInputText($value) is $text", ({ value, text }) => {
    expect(percentInputText(value)).toBe(text);
  });
  it.each(vectors.wholePercentText)("wholePercentText($bp) is $text", ({ bp, text }) => {
    expect(wholePercentText(bp)).toBe(text);
  });
});
