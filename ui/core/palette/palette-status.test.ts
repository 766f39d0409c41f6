import { describe, expect, it } from "vitest";
import type { SearchRun } from "../search/use-debounced-search";
import { type PaletteStatusClues, paletteStatus } from "./palette-status";

const idle: SearchRun = { status: "idle" };
const running: SearchRun = { status: "running" };
const failed: SearchRun = { status: "failed", failure: new Error("x") };
const none: SearchRun = { status: "done", groups: [] };
const some: SearchRun = {
  status: "done",
  groups: [
    {
      key: "CLIENTS",
      items: [
        {
          id: "c",
          label: "Léa",
          detail: null,
          state: null,
          amountCents: null,
          currency: null,
          clientId: "c",
          archived: false,
        },
      ],
    },
  ],
};

const clues = (changes: Partial<PaletteStatusClues>): PaletteStatusClues => ({
  offline: false,
  text: "",
  searchable: false,
  run: idle,
  actionsMatch: false,
  ...changes,
});

describe("the palette's status line", () => {
  it.each<[string, Partial<PaletteStatusClues>, string | null]>([
    [
      "offline with a text, whatever else",
      { offline: true, text: "lé", run: failed },
      "La recherche demande du réseau.",
    ],
    ["offline with a blank text", { offline: true, text: "  " }, null],
    [
      "a failed search before a running one",
      { text: "léa", searchable: true, run: failed },
      "Recherche impossible pour l'instant.",
    ],
    ["a running search", { text: "léa", searchable: true, run: running }, "Recherche…"],
    ["nothing found, no action", { text: " zorglub ", searchable: true, run: none }, "Rien trouvé pour « zorglub »."],
    ["nothing found but an action matches", { text: "devis", searchable: true, run: none, actionsMatch: true }, null],
    ["results", { text: "léa", searchable: true, run: some }, null],
    ["too short and no action", { text: "x" }, "Tapez au moins 2 lettres, ou un chiffre."],
    ["too short but an action matches", { text: "d", actionsMatch: true }, null],
    ["blank", { text: "" }, null],
  ])("%s", (_, changes, expected) => {
    expect(paletteStatus(clues(changes))).toBe(expected);
  });
});
