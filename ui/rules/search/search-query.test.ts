import { describe, expect, it } from "vitest";
import { readVectors } from "../testing/read-vectors";
import { isSearchQuery, readSearchQuery, searchQueryText } from "./search-query";

interface QueryCase {
  readonly comment: string;
  readonly input: string;
  readonly query: string | null;
  readonly normalized?: string;
  readonly number?: string | null;
  readonly amountCents?: number | null;
}

describe("search queries (shared vectors)", () => {
  const { cases } = readVectors<{ cases: QueryCase[] }>("search-queries.json");

  it.each(cases)("$comment", (c) => {
    expect(searchQueryText(c.input)).toBe(c.query);
    expect(isSearchQuery(c.input)).toBe(c.query !== null);
    const read = readSearchQuery(c.input);
    if (c.query === null) {
      expect(read).toBeNull();
      return;
    }
    expect(read).toEqual({ text: c.query, normalized: c.normalized, number: c.number, amountCents: c.amountCents });
  });
});
