import { describe, expect, it } from "vitest";
import { stockSection } from "./accept-result";
import { offersSavingAddress, savesAddress, sendFormProblem } from "./send-form";
import { blockersOf } from "./sign-blockers";
import { signedSummary } from "./signed-summary";

const ADDRESS = "Indiquez une adresse email valide pour le client.";
const SUBJECT = "L'objet doit tenir sur une ligne (200 caractères au plus), sans tabulation.";
const MESSAGE = "L'objet et le message ne peuvent pas être vides.";

describe("the sending checks, in the order address, subject, message", () => {
  const good = { to: " contact@boulangerie-lefevre.fr ", subject: "Votre devis", text: "Bonjour\n\tMerci" };
  it.each([
    { name: "all good", values: good, problem: null },
    { name: "no address, nor subject", values: { ...good, to: "contact", subject: "" }, problem: ADDRESS },
    { name: "a blank subject", values: { ...good, subject: "  ", text: "" }, problem: SUBJECT },
    { name: "a tab in the subject", values: { ...good, subject: "Votre\tdevis" }, problem: SUBJECT },
    { name: "a line break in the subject", values: { ...good, subject: "Votre\ndevis" }, problem: SUBJECT },
    { name: "a subject of 201", values: { ...good, subject: "a".repeat(201) }, problem: SUBJECT },
    { name: "a blank message", values: { ...good, text: " \n " }, problem: MESSAGE },
    { name: "a carriage return", values: { ...good, text: "Bonjour\r\nMerci" }, problem: MESSAGE },
  ])("$name", ({ values, problem }) => {
    expect(sendFormProblem(values)).toBe(problem);
  });

  it("offers to save a new address that looks like one, and saves it only when ticked", () => {
    expect(offersSavingAddress("contact@boulangerie-lefevre.fr", "contact@boulangerie-lefevre.fr")).toBe(false);
    expect(offersSavingAddress(" nouveau@exemple.fr ", "contact@boulangerie-lefevre.fr")).toBe(true);
    expect(offersSavingAddress("nouveau@exemple", "")).toBe(false);
    expect(offersSavingAddress("nou veau@exemple.fr", "")).toBe(false);
    const values = { to: "nouveau@exemple.fr", subject: "s", text: "t", saveEmailOnClient: true };
    expect(savesAddress(values, "ancien@exemple.fr")).toBe(true);
    expect(savesAddress({ ...values, saveEmailOnClient: false }, "ancien@exemple.fr")).toBe(false);
    expect(savesAddress(values, "nouveau@exemple.fr")).toBe(false);
  });
});

describe("the signed quote's summary", () => {
  const signed = {
    signedAt: "2026-03-14T23:30:00.000Z",
    validUntil: "2026-04-14",
    displayState: "EN_ATTENTE",
    lastEmail: { to: "elodie@exemple.fr", at: "2026-03-16T08:05:00.000Z" },
  };
  it.each([
    {
      name: "signed late in the evening, Paris time, and sent",
      quote: signed,
      pending: { acceptance: false, send: false },
      lines: {
        signed: "Signé le 15/03/2026 · valable jusqu'au 14/04/2026",
        state: "Signé, en attente du client",
        sending: "Envoyé le 16/03/2026 à 09:05 à elodie@exemple.fr",
      },
    },
    {
      name: "an acceptance and a send pending",
      quote: signed,
      pending: { acceptance: true, send: true },
      lines: {
        signed: "Signé le 15/03/2026 · valable jusqu'au 14/04/2026",
        state: "Accord en cours d'enregistrement…",
        sending: "Envoi au client en cours…",
      },
    },
    {
      name: "expired, never sent",
      quote: { ...signed, displayState: "EXPIRE", lastEmail: null, validUntil: "2026-04-14" },
      pending: { acceptance: false, send: false },
      lines: {
        signed: "Signé le 15/03/2026 · valable jusqu'au 14/04/2026",
        state: "Expiré le 14/04/2026",
        sending: null,
      },
    },
  ])("$name", ({ quote, pending, lines }) => {
    const summary = signedSummary(quote, pending, "Europe/Paris");
    expect({ signed: summary.signed, state: summary.state.text, sending: summary.sending }).toEqual(lines);
  });
});

describe("the blockers and their fixes", () => {
  it("keeps the service's order, with each fix, and none for the missing identity", () => {
    const blockers = blockersOf(["SIGNATURE_MANQUANTE", "TAUX_A_CONFIRMER", "SANS_CLIENT", "IDENTITE_MANQUANTE"]);
    expect(blockers.map((b) => [b.text, b.fix?.label ?? null])).toEqual([
      ["Enregistrez d'abord votre signature.", "Enregistrer ma signature"],
      ["Confirmez d'abord vos taux.", "Confirmer mes taux"],
      ["Choisissez le client.", "Modifier le devis"],
      ["Complétez d'abord les informations de votre entreprise.", null],
    ]);
    expect(blockers[0]?.fix).toMatchObject({ kind: "step", step: "SIGNATURE" });
    expect(blockers[1]?.fix).toMatchObject({ kind: "step", step: "TAXES" });
  });
});

describe("the stock section after an acceptance", () => {
  it("lists the reserved items and those to order; nothing for an acceptance already recorded", () => {
    expect(
      stockSection({
        alreadyAccepted: false,
        reserved: [
          { label: "Porte intérieure chêne 83 cm", unit: "PIECE", qtyMilli: 3000 },
          { label: "Plinthe chêne 70 mm", unit: "METRE", qtyMilli: 1500 },
        ],
        toOrder: [{ label: "Porte intérieure chêne 83 cm", unit: "PIECE", missingMilli: 1000 }],
        folderId: null,
      }),
    ).toEqual({
      reserved: "Stock réservé : Porte intérieure chêne 83 cm × 3 pièces, Plinthe chêne 70 mm × 1,5 mètre.",
      toOrder: ["À commander : Porte intérieure chêne 83 cm × 1 pièce"],
      folderId: null,
    });
    expect(stockSection({ alreadyAccepted: true, reserved: [], toOrder: [] })).toBeNull();
    expect(stockSection(undefined)).toBeNull();
  });
});
