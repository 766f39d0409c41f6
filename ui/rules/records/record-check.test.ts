import { describe, expect, it } from "vitest";
import { integerInRange, nullable } from "../fields/basic-kinds";
import { textField } from "../fields/text-kinds";
import { checkRecord, firstFailure, listOf, type RecordDescription, recordField } from "./record-check";

interface Line {
  readonly label: string;
  readonly qty: number;
}
interface Doc {
  readonly title: string;
  readonly note?: string | null;
  readonly count: number;
  readonly lines: readonly Line[];
}

const LINE: RecordDescription<Line> = {
  fields: { label: textField(1, 10), qty: integerInRange(1, 5) },
  rules: [(line) => (line.qty === 3 ? [{ field: "qty", message: "pas trois" }] : [])],
};

const DOC: RecordDescription<Doc> = {
  fields: {
    title: textField(1, 10),
    note: nullable(textField(1, 10)),
    count: integerInRange(0, 9),
    lines: listOf(recordField(LINE), { max: 2 }),
  },
  optional: ["note"],
  defaults: { count: 0 },
  rules: [
    (doc) => (doc.count > doc.lines.length ? [{ field: "count", message: "plus que de lignes" }] : []),
    (doc) => (doc.title === "x" ? [{ field: "title", message: "titre x" }] : []),
  ],
};

describe("checking a record", () => {
  it("gives the cleaned record, with defaults and without the optional fields left out", () => {
    expect(checkRecord({ title: " Devis\t1 ", lines: [{ label: " a ", qty: 1 }] }, DOC)).toEqual({
      ok: true,
      value: { title: "Devis 1", count: 0, lines: [{ label: "a", qty: 1 }] },
    });
  });

  it("attaches every field failure to its field, unknown and missing keys included", () => {
    expect(checkRecord({ title: "", count: 12, extra: 1 }, DOC)).toEqual({
      ok: false,
      failures: [
        { field: "extra", message: "champ inconnu" },
        { field: "title", message: "trop court" },
        { field: "count", message: "valeur hors limites" },
        { field: "lines", message: "champ manquant" },
      ],
    });
  });

  it("locates failures inside lists and sub-records, rules of the sub-record included", () => {
    const lines = [
      { label: "a", qty: 1 },
      { label: "b", qty: 3 },
    ];
    expect(firstFailure(checkRecord({ title: "t", lines }, DOC))).toEqual({
      field: "lines[1].qty",
      message: "pas trois",
    });
    expect(firstFailure(checkRecord({ title: "t", lines: [{ label: "a" }] }, DOC))).toEqual({
      field: "lines[0].qty",
      message: "champ manquant",
    });
    expect(firstFailure(checkRecord({ title: "t", lines: [1] }, DOC))).toEqual({
      field: "lines[0]",
      message: "objet attendu",
    });
    expect(firstFailure(checkRecord({ title: "t", lines: [lines[0], lines[0], lines[0]] }, DOC))).toEqual({
      field: "lines",
      message: "trop d'éléments",
    });
  });

  it("applies the rules across fields only once every field passed, and reports each", () => {
    expect(checkRecord({ title: "x", count: 1, lines: [], note: "" }, DOC)).toEqual({
      ok: false,
      failures: [{ field: "note", message: "trop court" }],
    });
    expect(checkRecord({ title: "x", count: 1, lines: [] }, DOC)).toEqual({
      ok: false,
      failures: [
        { field: "count", message: "plus que de lignes" },
        { field: "title", message: "titre x" },
      ],
    });
  });

  it("refuses what is not a record", () => {
    for (const value of [null, [], "texte", 3]) {
      expect(checkRecord(value, DOC)).toEqual({ ok: false, failures: [{ field: "", message: "objet attendu" }] });
    }
  });
});
