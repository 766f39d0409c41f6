import { describe, expect, it } from "vitest";
import {
  buildInvoiceInput,
  type InvoiceForm,
  invoiceFormOf,
  invoiceLineFromCatalogue,
  newFreeInvoiceLine,
} from "./invoice-form";

const line = (patch: Partial<InvoiceForm["lines"][number]> = {}): InvoiceForm["lines"][number] => ({
  key: "k",
  catalogItemId: null,
  label: "Pose",
  unit: "FORFAIT",
  qty: "1",
  price: "90",
  vatCategory: "NORMAL",
  nature: "SERVICE",
  ...patch,
});
const form = (patch: Partial<InvoiceForm> = {}): InvoiceForm => ({
  clientId: "c1",
  site: "",
  operationDate: "2026-03-02",
  purchaseOrder: "",
  paymentDays: 30,
  note: "",
  lines: [line()],
  ...patch,
});

describe("buildInvoiceInput", () => {
  it.each([
    [
      "texts trimmed",
      { site: "  Cuisine ", purchaseOrder: " BC-1 ", note: " Merci " },
      { site: "Cuisine", purchaseOrder: "BC-1", note: "Merci" },
    ],
    [
      "blank texts null",
      { site: "   ", purchaseOrder: " ", note: "\n" },
      { site: null, purchaseOrder: null, note: null },
    ],
    ["a partial date null", { operationDate: "2026-03" }, { operationDate: null }],
    ["an impossible date null", { operationDate: "2026-02-30" }, { operationDate: null }],
    ["a full date kept", { operationDate: "2026-02-28" }, { operationDate: "2026-02-28" }],
    ["no client", { clientId: null }, { clientId: null }],
  ])("%s", (_, patch, expected) => {
    expect(buildInvoiceInput(form(patch))).toMatchObject(expected);
  });

  it("sends each line with its nature, its label trimmed", () => {
    const input = buildInvoiceInput(
      form({ lines: [line({ label: " Porte ", nature: "BIEN", qty: "2", price: "289" })] }),
    );
    expect(input?.lines).toEqual([
      {
        catalogItemId: null,
        label: "Porte",
        unit: "FORFAIT",
        qtyMilli: 2000,
        unitPriceCents: 28_900,
        vatCategory: "NORMAL",
        nature: "BIEN",
      },
    ]);
  });

  it.each([
    ["an empty label", line({ label: " " })],
    ["half a flat rate", line({ qty: "0,5" })],
    ["a price that is not one", line({ price: "douze" })],
  ])("builds nothing with %s", (_, bad) => {
    expect(buildInvoiceInput(form({ lines: [line(), bad] }))).toBeNull();
  });
});

describe("new lines and the stored form", () => {
  it("starts a free line as a service, a catalogue line by the item's kind", () => {
    expect(newFreeInvoiceLine(null, "k").nature).toBe("SERVICE");
    const item = {
      id: "i1",
      kind: "ARTICLE",
      label: "Porte",
      unit: "PIECE",
      unitPriceCents: 28_900,
      vatCategory: "NORMAL",
    } as const;
    expect(invoiceLineFromCatalogue(item, "k")).toMatchObject({
      catalogItemId: "i1",
      nature: "BIEN",
      price: "289",
      qty: "1",
    });
    expect(invoiceLineFromCatalogue({ ...item, kind: "PRESTATION" }, "k").nature).toBe("SERVICE");
  });

  it("reads a stored draft back into the form", () => {
    const stored = invoiceFormOf(
      {
        client: { id: "c1" },
        site: null,
        operationDate: "2026-03-02",
        purchaseOrder: "BC-1",
        paymentDays: 20,
        note: null,
        lines: [
          {
            catalogItemId: null,
            label: "Pose",
            unit: "METRE",
            qtyMilli: 1500,
            unitPriceCents: 1490,
            vatCategory: "REDUIT",
            nature: "BIEN",
          },
        ],
      },
      () => "k",
    );
    expect(stored).toEqual({
      clientId: "c1",
      site: "",
      operationDate: "2026-03-02",
      purchaseOrder: "BC-1",
      paymentDays: 20,
      note: "",
      lines: [line({ unit: "METRE", qty: "1,5", price: "14,90", vatCategory: "REDUIT", nature: "BIEN" })],
    });
  });
});
