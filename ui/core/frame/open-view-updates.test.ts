// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { FreshRecord } from "../scheduled";
import { withFreshRecord } from "./open-view-updates";
import { type ViewRecord, view } from "./views";

const freshItem: FreshRecord = { type: "catalogItem", id: "i1", item: { id: "i1", label: "Porte", stock: {} } };

describe("withFreshRecord", () => {
  it.each<[string, ViewRecord, FreshRecord, ViewRecord | null]>([
    [
      "the sheet of that item",
      view("fiche", { item: { id: "i1" } }),
      freshItem,
      view("fiche", { item: freshItem.item }),
    ],
    ["the sheet of another item", view("fiche", { item: { id: "i2" } }), freshItem, null],
    ["a new item's sheet", view("fiche", {}), freshItem, null],
    ["the history of that item", view("historique", { item: { id: "i1" } }), freshItem, null],
    [
      "the signed view of that quote",
      view("devis-signe", { quote: { id: "q1" }, result: 1 }),
      { type: "quote", id: "q1", quote: { id: "q1", fresh: true } },
      view("devis-signe", { quote: { id: "q1", fresh: true }, result: 1 }),
    ],
    ["a sheet, for a quote", view("fiche", { item: { id: "q1" } }), { type: "quote", id: "q1", quote: {} }, null],
  ])("%s", (_, current, fresh, expected) => {
    expect(withFreshRecord(current, fresh)).toEqual(expected);
  });
});
