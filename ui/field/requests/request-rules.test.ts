import { describe, expect, it } from "vitest";
import { type ReadingDetail, type RequestRecord, readRequest } from "./request-records";
import {
  cleanSenders,
  lineQuantity,
  nextStep,
  primaryButton,
  questionFirst,
  quotePossibleAnyway,
  readinessSentence,
  readyToQuote,
  receivedDate,
  secondaryButtons,
  slotWords,
  statusLabel,
  telNumber,
  wishedText,
} from "./request-rules";

const slot = { date: "2025-04-01", debut: "08:30", fin: "12:00" };

function detail(fields: Partial<ReadingDetail>): ReadingDetail {
  return {
    reason: null,
    lines: [],
    missing: [],
    restockKnown: false,
    slot: null,
    staleAgenda: null,
    question: null,
    ...fields,
  };
}

function request(
  fields: Omit<Partial<RequestRecord>, "contact"> & { contact?: Partial<RequestRecord["contact"]> } = {},
): RequestRecord {
  const base = readRequest({ id: "r1", readingState: "LUE", light: "VERT", status: "A_TRAITER" });
  return {
    ...base,
    ...fields,
    contact: { name: "Julie", email: null, phone: null, address: null, ...fields.contact },
  };
}

describe("the status label", () => {
  it.each([
    ["INDESIRABLE", "VERT", "Probablement indésirable", "neutral"],
    ["A_LIRE_VOUS_MEME", null, "À lire vous-même", "pending"],
    ["LUE", "VERT", "Prête", "ok"],
    ["LUE", "ORANGE", "Avec délai", "pending"],
    ["LUE", "ROUGE", "À préciser", "pending"],
    ["EN_COURS", null, "Lecture en cours", "neutral"],
  ] as const)("%s with %s reads %s", (state, light, text, tone) => {
    expect(statusLabel(state, light)).toEqual({ text, tone });
  });
});

describe("the slot text", () => {
  it.each([
    [{ ...slot, jours: 3 }, "3 jours à partir du mardi 1er avril, 8 h 30"],
    [slot, "mardi 1er avril, de 8 h 30 à 12 h 00"],
  ])("%o", (given, text) => {
    expect(slotWords(given)).toBe(text);
  });
});

describe("the readiness sentence", () => {
  const s = " · créneau proposé mardi 1er avril, de 8 h 30 à 12 h 00";
  it.each([
    ["VERT", detail({ slot }), `Devis prêt à préparer${s}`],
    ["VERT", detail({}), "Devis prêt à préparer"],
    [
      "ORANGE",
      detail({ reason: "STOCK", restockKnown: true, missing: ["Porte", "Poignée"], slot }),
      `À commander : Porte, Poignée${s}`,
    ],
    ["ORANGE", detail({ reason: "STOCK", missing: ["Porte"] }), "À commander, délai inconnu : Porte"],
    [
      "ORANGE",
      detail({ reason: "PLANNING", slot }),
      "Pas de place dans la période demandée · premier créneau libre mardi 1er avril, de 8 h 30 à 12 h 00",
    ],
    ["ORANGE", detail({ reason: "PLANNING" }), "Pas de place dans les 4 prochains mois"],
    [
      "ORANGE",
      detail({ reason: "HORAIRES" }),
      "Indiquez vos jours et horaires dans les réglages du planning pour proposer un créneau",
    ],
    ["ROUGE", detail({ reason: "NON_RELIE" }), "Une partie de la demande ne correspond à rien dans votre catalogue"],
    ["ROUGE", detail({ reason: "QUANTITE" }), "Quantité à préciser"],
    ["ROUGE", detail({ reason: "VIDE" }), "Rien de précis n'est demandé"],
    ["ROUGE", detail({ reason: "PAS_CLAIR" }), "Demande à préciser"],
  ] as const)("%s %o", (light, given, sentence) => {
    expect(readinessSentence(light, given)).toBe(sentence);
  });
  it("is absent without a light or a detail", () => {
    expect(readinessSentence(null, detail({}))).toBeNull();
    expect(readinessSentence("VERT", null)).toBeNull();
  });
});

describe("the wished time", () => {
  it.each([
    [{ kind: "SEMAINE", date: null }, "Cette semaine"],
    [{ kind: "MOIS", date: null }, "Ce mois-ci"],
    [{ kind: "DATE", date: "2025-04-01" }, "Le mardi 1er avril"],
    [{ kind: "DATE", date: null }, "Dès que possible"],
    [{ kind: "ASAP", date: null }, "Dès que possible"],
  ])("%o", (wished, text) => {
    expect(wishedText(wished)).toBe(text);
  });
});

describe("the next step, the flags and the buttons", () => {
  const email = { email: "julie@exemple.fr" };
  it.each([
    ["reading", request({ readingState: "EN_COURS", light: null, contact: email }), "none"],
    ["spam", request({ readingState: "INDESIRABLE", contact: email }), "none"],
    ["unconfirmed e-mail", request({ contact: email }), "checkEmail"],
    ["confirmed e-mail", request({ contact: email, contactConfirmed: true }), "reply"],
    ["red, confirmed", request({ light: "ROUGE", contact: email, contactConfirmed: true }), "question"],
    ["phone only", request({ contact: { phone: "06 12" } }), "call"],
    ["nothing", request({}), "none"],
  ])("%s", (_, given, kind) => {
    expect(nextStep(given).kind).toBe(kind);
  });

  it("opens the contact form with the warning while the e-mail is unconfirmed", () => {
    const buttons = secondaryButtons(request({ contact: email }));
    expect(buttons[0]).toEqual({ kind: "reply", label: "Répondre au client", checkFirst: true });
    const red = secondaryButtons(request({ light: "ROUGE", contact: email }));
    expect(red[0]).toEqual({ kind: "reply", label: "Poser la question", checkFirst: true });
  });

  it("has no reply, question or call without e-mail and phone", () => {
    const kinds = secondaryButtons(request({ light: "ROUGE" })).map((b) => b.kind);
    expect(kinds).not.toContain("reply");
    expect(kinds).not.toContain("call");
    expect(primaryButton(request({ light: "ROUGE" }), false)).toBeNull();
  });

  it("asks the question as the primary button for a red request with a confirmed e-mail", () => {
    const red = request({ light: "ROUGE", contact: email, contactConfirmed: true });
    expect(questionFirst(red)).toBe(true);
    expect(primaryButton(red, false)).toBe("askQuestion");
    expect(secondaryButtons(red).some((b) => b.kind === "reply")).toBe(false);
  });

  it("with a quote, only opens it", () => {
    const quoted = request({
      quoteId: "q1",
      light: "ROUGE",
      contact: email,
      contactConfirmed: true,
      status: "TRAITEE",
    });
    expect(primaryButton(quoted, false)).toBe("openQuote");
    expect(readyToQuote(quoted)).toBe(false);
    expect(quotePossibleAnyway(quoted)).toBe(false);
    expect(questionFirst(quoted)).toBe(false);
    expect(secondaryButtons(quoted).map((b) => b.kind)).toEqual(["reply", "checkContact", "createClient"]);
  });

  it.each([
    ["contact form open", request({ quoteId: "q1" }), true, "saveContact"],
    ["to read yourself", request({ readingState: "A_LIRE_VOUS_MEME", light: null }), false, "readWithAssistant"],
    ["ready", request({}), false, "prepareQuote"],
  ])("primary: %s", (_, given, open, primary) => {
    expect(primaryButton(given, open)).toBe(primary);
  });

  it("offers a quote anyway, and ignoring or reopening by status", () => {
    const red = request({ light: "ROUGE" });
    expect(quotePossibleAnyway(red)).toBe(true);
    expect(secondaryButtons(red).map((b) => b.kind)).toEqual(["prepareQuote", "checkContact", "ignore"]);
    expect(secondaryButtons(request({ status: "IGNOREE" })).map((b) => b.kind)).toContain("reopen");
    expect(secondaryButtons(request({ status: "TRAITEE" })).map((b) => b.kind)).not.toContain("ignore");
  });
});

describe("small texts", () => {
  it("cleans the senders: trimmed, lowered, empty dropped, duplicates once", () => {
    expect(cleanSenders(["Pro@Exemple.fr ", "pro@exemple.fr", ""])).toEqual({ senders: ["pro@exemple.fr"] });
    for (const bad of ["pro@exemple", "a b@exemple.fr", "a@b@exemple.fr", "@exemple.fr"]) {
      expect(cleanSenders([bad, "", ""])).toEqual({ error: "Une des adresses n'est pas un email valable." });
    }
  });

  it("writes a detail line's quantity with its unit, or asks for it", () => {
    expect(lineQuantity({ itemId: "i", label: "Porte", qtyMilli: 2000, unit: "PIECE" })).toBe("2 pièces");
    expect(lineQuantity({ itemId: "i", label: "Porte", qtyMilli: null, unit: "PIECE" })).toBe("quantité à préciser");
    expect(lineQuantity({ itemId: null, label: "Porte", qtyMilli: 2000, unit: "CAISSE" })).toBe("quantité à préciser");
  });

  it("keeps only digits and + in a telephone link, and dates in the request's zone", () => {
    expect(telNumber("+33 (0)6 12-34.56 78")).toBe("+330612345678");
    expect(receivedDate("2026-03-31T22:30:00.000Z", "Europe/Paris")).toBe("01/04/2026");
    expect(receivedDate("2026-03-31T22:30:00.000Z", "Nulle/Part")).toBe("01/04/2026");
    expect(receivedDate("2026-03-31T22:30:00.000Z", "UTC")).toBe("31/03/2026");
  });
});
