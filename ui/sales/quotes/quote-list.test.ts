// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { LocalDraft } from "../../core/store";
import { localDraftFixture } from "../../core/store/draft-record.fixture";
import { mergeQuoteList } from "./quote-list";
import type { QuoteSummary } from "./quote-summary";

const quote = (id: string): QuoteSummary => ({
  id,
  number: null,
  status: "BROUILLON",
  displayState: "BROUILLON",
  clientName: null,
  totalTtcCents: 0,
  updatedAt: null,
  validUntil: null,
});
const draft = (localDraftId: string, editedAtLocal: number, changes: Partial<LocalDraft> = {}) =>
  localDraftFixture({ localDraftId, editedAtLocal, ...changes });
const synced = { dirty: false, state: "SYNCHRONISE" } as const;

/** "local:id" or "service:id+draft" for each entry. */
const shape = (quotes: QuoteSummary[], drafts: LocalDraft[]) =>
  mergeQuoteList(quotes, drafts).map((entry) =>
    entry.kind === "local"
      ? `local:${entry.draft.localDraftId}`
      : `service:${entry.quote.id}${entry.draft ? `+${entry.draft.localDraftId}` : ""}`,
  );

describe("the list of quotes", () => {
  it.each([
    ["nothing at all", [], [], []],
    ["the service's order is kept", [quote("q2"), quote("q1")], [], ["service:q2", "service:q1"]],
    [
      "local-only drafts first, most recently edited first",
      [quote("q1")],
      [draft("a", 10), draft("b", 30), draft("c", 20)],
      ["local:b", "local:c", "local:a", "service:q1"],
    ],
    [
      "a draft of a listed quote is paired with it, not listed apart",
      [quote("q1"), quote("q2")],
      [draft("a", 10, { quoteId: "q2" })],
      ["service:q1", "service:q2+a"],
    ],
    [
      "a draft whose quote is no longer listed comes first when still waiting",
      [quote("q1")],
      [draft("a", 10, { quoteId: "q9" })],
      ["local:a", "service:q1"],
    ],
    [
      "a synchronised, clean draft of an unlisted quote is left out",
      [quote("q1")],
      [draft("a", 10, { quoteId: "q9", ...synced })],
      ["service:q1"],
    ],
    [
      "a draft given up is listed, even when clean",
      [],
      [draft("a", 10, { dirty: false, state: "PAS_ENREGISTRE", problem: "BROUILLON_ABANDONNE" })],
      ["local:a"],
    ],
    [
      "a synchronised draft of a listed quote still pairs with it",
      [quote("q1")],
      [draft("a", 10, { quoteId: "q1", ...synced })],
      ["service:q1+a"],
    ],
  ] as const)("%s", (_label, quotes, drafts, expected) => {
    expect(shape([...quotes], [...drafts])).toEqual(expected);
  });
});
