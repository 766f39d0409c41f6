// The preview before signing: the blockers with their fixes once the quote is
// read, the signing button's states, and a stale version read again.

import { act, cleanup, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { QuotePreviewView } from "./QuotePreviewView";

afterEach(cleanup);

const draft = (patch: Record<string, unknown> = {}) => ({
  id: "q1",
  number: null,
  status: "BROUILLON",
  displayState: "BROUILLON",
  client: null,
  site: null,
  note: null,
  lines: [{ label: "Pose", unit: "HEURE", qtyMilli: 2000, unitPriceCents: 5500, vatBp: 1000, lineTotalCents: 11000 }],
  chargesVat: true,
  vatKnown: true,
  byRate: [{ vatBp: 1000, baseCents: 11000, vatCents: 1100 }],
  totalHtCents: 11000,
  totalTtcCents: 12100,
  depositBp: null,
  depositCents: null,
  signBlockers: ["SIGNATURE_MANQUANTE", "SANS_CLIENT", "IDENTITE_MANQUANTE"],
  updatedAt: "2026-03-02T09:00:00.000Z",
  ...patch,
});

const signButton = () => screen.getByRole<HTMLButtonElement>("button", { name: "Signer et tamponner" });

function setUp(client: Record<string, unknown>) {
  const frame = stubFrame({
    quoteSettings: async () => ({ paymentTerms: "Paiement à 30 jours.", freeQuote: true }),
    signatureBlob: async () => null,
    stampBlob: async () => null,
    ...client,
  });
  renderInFrame(<QuotePreviewView params={{ id: "q1" }} />, frame);
  return frame;
}

describe("devis-apercu", () => {
  it("lists the blockers in order with their fixes once read, and cannot sign", async () => {
    let answer: (quote: unknown) => void = () => undefined;
    const signatureBlob = vi.fn(async () => null);
    const stampBlob = vi.fn(async () => null);
    const frame = setUp({ quote: () => new Promise((resolve) => (answer = resolve)), signatureBlob, stampBlob });
    expect(screen.queryByRole("button", { name: "Enregistrer ma signature" })).toBeNull();
    expect(signButton().disabled).toBe(true);
    await act(async () => answer(draft()));

    const region = await screen.findByRole("region", { name: "Avant de signer" });
    expect([...region.querySelectorAll("li > span")].map((item) => item.textContent)).toEqual([
      "Enregistrez d'abord votre signature.",
      "Choisissez le client.",
      "Complétez d'abord les informations de votre entreprise.",
    ]);
    expect(region.querySelectorAll("button")).toHaveLength(2);
    expect(screen.getByText("Signature")).toBeTruthy();
    expect(screen.getByText("Paiement à 30 jours. Devis gratuit.")).toBeTruthy();
    expect(signButton().disabled).toBe(true);
    expect(signatureBlob).not.toHaveBeenCalled();
    expect(stampBlob).not.toHaveBeenCalled();

    await userEvent.click(screen.getByRole("button", { name: "Enregistrer ma signature" }));
    expect(frame.navigate).toHaveBeenCalledWith(
      expect.objectContaining({ name: "parcours", params: expect.objectContaining({ only: "SIGNATURE" }) }),
    );
    await userEvent.click(screen.getAllByRole("button", { name: "Modifier le devis" })[0] as HTMLElement);
    expect(frame.openQuote).toHaveBeenCalledWith("q1");
  });

  it("signs the version shown; a stale one is read again and can be signed after", async () => {
    const quote = vi
      .fn()
      .mockResolvedValueOnce(draft({ signBlockers: [] }))
      .mockResolvedValueOnce(draft({ signBlockers: [], note: "Nouvelle note", updatedAt: "2026-03-02T10:00:00.000Z" }));
    const signAndStamp = vi
      .fn()
      .mockRejectedValueOnce(new ApiError(409, "DEVIS_CHANGE"))
      .mockResolvedValueOnce({ ...draft({ signBlockers: [] }), status: "SIGNE", number: "D-2026-0001" });
    const frame = setUp({ quote, signAndStamp });
    const sign = await screen.findByRole<HTMLButtonElement>("button", { name: "Signer et tamponner" });
    await waitFor(() => expect(sign.disabled).toBe(false));

    await userEvent.click(sign);
    expect(signAndStamp).toHaveBeenLastCalledWith("q1", {
      updatedAt: "2026-03-02T09:00:00.000Z",
      totalTtcCents: 12100,
    });
    // The sentence itself comes from the domain's message table (e2e/quotes/signing.spec.ts).
    expect(await screen.findByRole("alert")).toBeTruthy();
    expect(await screen.findByText("Nouvelle note")).toBeTruthy();
    await waitFor(() => expect(sign.disabled).toBe(false));

    await userEvent.click(sign);
    expect(signAndStamp).toHaveBeenLastCalledWith("q1", {
      updatedAt: "2026-03-02T10:00:00.000Z",
      totalTtcCents: 12100,
    });
    await waitFor(() => expect(frame.toast).toHaveBeenCalledWith("Devis D-2026-0001 signé et tamponné.", "ok"));
    expect(frame.navigate).toHaveBeenCalledWith(expect.objectContaining({ name: "devis-signe" }));
  });
});
