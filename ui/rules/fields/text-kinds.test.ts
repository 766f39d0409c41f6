import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { type CheckCase, expectedOutcome, readVectors } from "../testing/read-vectors";
import type { FieldKind } from "./field-check";
import {
  catalogueText,
  cleanText,
  controlFreeLabel,
  folderLabel,
  mailBody,
  mailSubject,
  optionalText,
  plainName,
  type TextKindName,
  textField,
} from "./text-kinds";

interface KindSpec {
  readonly name: TextKindName;
  readonly min: number;
  readonly max: number;
  readonly multiline: boolean;
}

function kindOf(spec: KindSpec): FieldKind<string | null> {
  const lines = { multiline: spec.multiline };
  switch (spec.name) {
    case "PlainName":
      return plainName(spec.max);
    case "TextField":
      return textField(spec.min, spec.max, lines);
    case "OptionalText":
      return optionalText(spec.max, lines);
    case "MailSubject":
      return mailSubject(spec.max);
    case "MailBody":
      return mailBody(spec.max);
    case "ControlFreeLabel":
      return controlFreeLabel(spec.max);
    case "FolderLabel":
      return folderLabel(spec.max);
    case "CatalogueText":
      return catalogueText(spec.min, spec.max);
  }
}

const { cases } = readVectors<{ cases: CheckCase<KindSpec>[] }>("text-fields.json");

describe("text field kinds (shared vectors)", () => {
  it.each(cases)("$kind.name: $comment", (c) => {
    expect(kindOf(c.kind).check(c.input)).toEqual(expectedOutcome(c));
  });
});

describe("text field cleaning", () => {
  it("is idempotent for every kind", () => {
    const rules = [plainName(50), textField(0, 50), textField(0, 50, { multiline: true }), folderLabel(50)];
    fc.assert(
      fc.property(fc.string({ unit: "binary", maxLength: 40 }), fc.constantFrom(...rules), (text, kind) => {
        const once = cleanText(kind.rule, text);
        expect(cleanText(kind.rule, once)).toBe(once);
      }),
    );
  });

  it("leaves no tab, no CR and no white space at the ends of a TextField", () => {
    fc.assert(
      fc.property(fc.string({ unit: fc.constantFrom("a", " ", "\t", "\r", "\n", "\u00a0", "é") }), (text) => {
        const cleaned = cleanText(textField(0, 100, { multiline: true }).rule, text);
        expect(cleaned).not.toMatch(/[\t\r]/);
        expect(cleaned).toBe(cleaned.trim());
      }),
    );
  });

  it("stores the cleaned text of a passing field, and never an empty optional text", () => {
    const kind = optionalText(30, { multiline: true });
    fc.assert(
      fc.property(fc.string({ unit: fc.constantFrom("x", " ", "\t", "\r\n", "\n") }), (text) => {
        const result = kind.check(text);
        expect(result.ok).toBe(true);
        if (result.ok) expect(result.value === null ? "" : result.value).toBe(cleanText(kind.rule, text));
        if (result.ok) expect(result.value).not.toBe("");
      }),
    );
  });
});
