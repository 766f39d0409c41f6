import { describe, expect, it } from "vitest";
import { date2000 } from "../dates/date-fields";
import { nullable } from "../fields/basic-kinds";
import { clockTime } from "../fields/clock-time";
import { readVectors } from "../testing/read-vectors";
import { bankLineAmountCents } from "./bank-rules";
import { checkCompanyIdentity } from "./company-identity";
import { confirmedVatNumberRule, workDaysField, workHoursField } from "./company-rules";
import { onePlacementPerPageRule, pieceChecksField } from "./document-rules";
import { attachmentFileName, checkOutgoingEmail, countLinkMarkers, folderLinkMarkerRule } from "./email-records";
import { EXPENSE_AMOUNTS, manualEntryClassificationRule, notReasonRule } from "./expense-rules";
import { type MissionSchedule, missionScheduleRule } from "./mission-rules";
import { breakRule, bufferMinutesField, slotSearchRule } from "./planning-rules";
import { checkRecord, firstFailure } from "./record-check";
import { phoneOrEmailRule } from "./request-form-rules";

describe("how the company works", () => {
  it.each([
    [["MON", "TUE", "FRI"], { ok: true, value: ["MON", "TUE", "FRI"] }],
    [[], { ok: true, value: [] }],
    [["MON", "TUE", "MON"], { ok: false, message: "jour en double" }],
    [["MON", "LUN"], { ok: false, message: "valeur hors liste", path: "[1]" }],
    [["MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN", "MON"], { ok: false, message: "trop d'éléments" }],
  ])("work days %o", (days, outcome) => {
    expect(workDaysField.check(days)).toEqual(outcome);
  });

  it.each([
    [
      { start: "08:00", end: "17:30" },
      { ok: true, value: { start: "08:00", end: "17:30" } },
    ],
    [
      { start: "08:00", end: "08:01" },
      { ok: true, value: { start: "08:00", end: "08:01" } },
    ],
    [
      { start: "08:00", end: "08:00" },
      { ok: false, message: "l'heure de fin doit suivre l'heure de début", path: ".end" },
    ],
    [
      { start: "18:00", end: "08:00" },
      { ok: false, message: "l'heure de fin doit suivre l'heure de début", path: ".end" },
    ],
    [
      { start: "8:00", end: "17:00" },
      { ok: false, message: "heure attendue au format HH:MM", path: ".start" },
    ],
  ])("work hours %o", (hours, outcome) => {
    expect(workHoursField.check(hours)).toEqual(outcome);
  });

  it("wants a confirmed VAT number to be given", () => {
    expect(confirmedVatNumberRule({ vatNumber: null, vatNumberConfirmed: true })).toEqual([
      { field: "vatNumber", message: "numéro de TVA manquant" },
    ]);
    expect(confirmedVatNumberRule({ vatNumber: null, vatNumberConfirmed: false })).toEqual([]);
    expect(confirmedVatNumberRule({ vatNumber: "FR40303265045", vatNumberConfirmed: true })).toEqual([]);
  });
});

describe("company identity", () => {
  const identity = {
    siret: "732 829 320 00074",
    legalName: " Plomberie Martin ",
    addressLine1: "3 rue Basse",
    addressLine2: "  ",
    postalCode: "20000",
    city: "Ajaccio",
    legalFormCode: "5499",
    nafCode: "43.22a",
    nafNomenclature: "NAF2025",
    source: "MANUAL",
  };

  it("cleans the identity", () => {
    expect(checkCompanyIdentity(identity)).toEqual({
      ok: true,
      value: {
        ...identity,
        siret: "73282932000074",
        legalName: "Plomberie Martin",
        addressLine2: null,
        nafCode: "43.22A",
      },
    });
  });

  it.each([
    [{ nafCode: null }, { field: "nafCode", message: "code d'activité et nomenclature vont ensemble" }],
    [{ nafNomenclature: null }, { field: "nafCode", message: "code d'activité et nomenclature vont ensemble" }],
    [{ nafCode: null, nafNomenclature: null }, null],
    [{ siret: null }, null],
    [{ siret: "73282932000075" }, { field: "siret", message: "SIRET invalide" }],
    [{ postalCode: "2000" }, { field: "postalCode", message: "format invalide" }],
    [{ legalFormCode: "549" }, { field: "legalFormCode", message: "format invalide" }],
    [{ addressLine2: "Bât.\u0007B" }, { field: "addressLine2", message: "caractère interdit" }],
    [{ nafNomenclature: "NAF2008" }, { field: "nafNomenclature", message: "valeur hors liste" }],
  ])("%o", (change, failure) => {
    expect(firstFailure(checkCompanyIdentity({ ...identity, ...change }))).toEqual(failure);
  });
});

describe("mission schedule (shared vectors)", () => {
  const none = { scheduledOn: null, startTime: null, durationMinutes: null, endsOn: null };
  const { cases } = readVectors<{
    cases: { comment: string; schedule: Partial<MissionSchedule>; failures: { field: string; message: string }[] }[];
  }>("mission-schedule.json");
  it.each(cases)("$comment", (c) => {
    expect(missionScheduleRule({ ...none, ...c.schedule })).toEqual(c.failures);
  });
});

describe("planning rules", () => {
  it.each([0, 15, 30, 45, 60, 90, 120])("offers a margin of %i minutes", (minutes) => {
    expect(bufferMinutesField.check(minutes)).toEqual({ ok: true, value: minutes });
  });

  it.each([10, 180, -15])("refuses a margin of %i minutes", (minutes) => {
    expect(bufferMinutesField.check(minutes)).toEqual({
      ok: false,
      message: "marge : 0, 15, 30, 45, 60, 90 ou 120 min",
    });
  });

  it.each([
    [null, null, []],
    ["12:00", "13:30", []],
    ["12:00", null, [{ field: "breakStart", message: "pause : début et fin ensemble" }]],
    [null, "13:30", [{ field: "breakStart", message: "pause : début et fin ensemble" }]],
    ["12:00", "12:00", [{ field: "breakEnd", message: "pause : la fin doit suivre le début" }]],
    ["14:00", "13:00", [{ field: "breakEnd", message: "pause : la fin doit suivre le début" }]],
  ])("break from %s to %s", (breakStart, breakEnd, failures) => {
    expect(breakRule({ breakStart, breakEnd })).toEqual(failures);
  });

  it.each([
    ["2026-03-01", "2026-03-01", []],
    ["2026-03-01", "2026-04-01", []],
    ["2026-03-01", "2026-04-02", [{ field: "to", message: "31 jours au plus" }]],
    ["2026-03-02", "2026-03-01", [{ field: "to", message: "31 jours au plus" }]],
  ])("free slots from %s to %s", (from, to, failures) => {
    expect(slotSearchRule({ from, to })).toEqual(failures);
  });

  it("applies within a record once the times are valid", () => {
    const description = {
      fields: { breakStart: nullable(clockTime), breakEnd: nullable(clockTime) },
      rules: [breakRule],
    };
    expect(firstFailure(checkRecord({ breakStart: "12:00", breakEnd: "25:00" }, description))).toEqual({
      field: "breakEnd",
      message: "heure attendue au format HH:MM",
    });
    expect(
      firstFailure(
        checkRecord(
          { from: "2026-03-01", to: "2026-05-01" },
          {
            fields: { from: date2000, to: date2000 },
            rules: [slotSearchRule],
          },
        ),
      ),
    ).toEqual({ field: "to", message: "31 jours au plus" });
  });
});

describe("public request form", () => {
  it("needs a phone number or an e-mail address", () => {
    expect(phoneOrEmailRule({ phone: null, email: null })).toEqual([{ field: "phone", message: "téléphone ou email" }]);
    expect(phoneOrEmailRule({ phone: "0601020304", email: null })).toEqual([]);
    expect(phoneOrEmailRule({ phone: null, email: "a@b.fr" })).toEqual([]);
  });
});

describe("expense classification", () => {
  it.each([
    ["MATERIAUX", null, []],
    ["PAS_UN_FRAIS", "VIREMENT_INTERNE", []],
    ["PAS_UN_FRAIS", null, [{ field: "notReason", message: "motif seulement pour « pas un frais »" }]],
    ["LOCAL", "AUTRE", [{ field: "notReason", message: "motif seulement pour « pas un frais »" }]],
  ])("category %s with reason %s", (category, notReason, failures) => {
    expect(notReasonRule({ category, notReason })).toEqual(failures);
  });

  it.each([
    [{ ttcCents: 1200, htCents: 1000 }, null],
    [{ ttcCents: 1200, htCents: 1200 }, null],
    [{ ttcCents: 1200, htCents: null }, null],
    [
      { ttcCents: 1200, htCents: 1201 },
      { field: "htCents", message: "HT au-dessus du TTC" },
    ],
  ])("amounts %o", (amounts, failure) => {
    expect(firstFailure(checkRecord(amounts, EXPENSE_AMOUNTS))).toEqual(failure);
  });

  it.each([
    [{ vat: null, amounts: null }, []],
    [{ vat: { mode: "TAUX" }, amounts: null }, []],
    [
      { vat: { mode: "FACTURE" }, amounts: null },
      [{ field: "classification", message: "TVA de facture ou montants saisis interdits sur une saisie" }],
    ],
    [
      { vat: null, amounts: { ttcCents: 1, htCents: null } },
      [{ field: "classification", message: "TVA de facture ou montants saisis interdits sur une saisie" }],
    ],
  ])("hand-typed expense classified %o", (classification, failures) => {
    expect(manualEntryClassificationRule({ classification })).toEqual(failures);
  });
});

describe("bank statement line", () => {
  it.each([
    [-10_000_000_000, { ok: true, value: -10_000_000_000 }],
    [10_000_000_000, { ok: true, value: 10_000_000_000 }],
    [-1, { ok: true, value: -1 }],
    [0, { ok: false, message: "montant nul" }],
    [10_000_000_001, { ok: false, message: "valeur hors limites" }],
  ])("amount %i", (cents, outcome) => {
    expect(bankLineAmountCents.check(cents)).toEqual(outcome);
  });
});

describe("documents and pieces", () => {
  it("allows one signature block per page", () => {
    expect(onePlacementPerPageRule({ placements: [{ page: 1 }, { page: 2 }] })).toEqual([]);
    expect(onePlacementPerPageRule({ placements: [{ page: 1 }, { page: 2 }, { page: 1 }] })).toEqual([
      { field: "placements", message: "Un seul bloc par page." },
    ]);
  });

  it.each([
    [["LISIBLE", "DATE_VISIBLE"], { ok: true, value: ["LISIBLE", "DATE_VISIBLE"] }],
    [["LISIBLE", "LISIBLE"], { ok: false, message: "contrôle en double" }],
    [["LISIBLE", "DATE_VISIBLE", "ADRESSE_VISIBLE", "LISIBLE"], { ok: false, message: "contrôle en double" }],
    [["SIGNE"], { ok: false, message: "valeur hors liste", path: "[0]" }],
  ])("piece checks %o", (checks, outcome) => {
    expect(pieceChecksField.check(checks)).toEqual(outcome);
  });

  it.each([
    ["a.pdf", true],
    ["Devis signé.pdf", true],
    [`${"x".repeat(116)}.pdf`, true],
    [`${"x".repeat(117)}.pdf`, false],
    [".pdf", false],
    ["devis.PDF", false],
    ["devis.pdf.exe", false],
    ['devis "final".pdf', false],
    ["../devis.pdf", false],
    ["c\\devis.pdf", false],
    ["devis;rm.pdf", false],
    ["devis\u0085.pdf", false],
    ["devis\n.pdf", false],
  ])("attachment name %j allowed: %s", (name, allowed) => {
    expect(attachmentFileName.check(name)).toEqual(
      allowed ? { ok: true, value: name } : { ok: false, message: "nom de fichier interdit" },
    );
  });
});

describe("outgoing e-mails", () => {
  const email = {
    to: " Client@Exemple.fr",
    subject: "Votre devis",
    text: "Bonjour,\n\tci-joint.",
    saveEmailOnClient: false,
  };

  it("checks the address, the subject and the text", () => {
    expect(checkOutgoingEmail(email)).toEqual({ ok: true, value: { ...email, to: "client@exemple.fr" } });
    expect(firstFailure(checkOutgoingEmail({ ...email, subject: "  " }))).toEqual({
      field: "subject",
      message: "vide",
    });
    expect(firstFailure(checkOutgoingEmail({ ...email, text: "a\r\nb" }))).toEqual({
      field: "text",
      message: "caractère interdit",
    });
    expect(firstFailure(checkOutgoingEmail({ ...email, saveEmailOnClient: "oui" }))).toEqual({
      field: "saveEmailOnClient",
      message: "vrai ou faux attendu",
    });
  });

  it.each([
    ["Déposez ici : [lien du dossier]", 1, []],
    ["[lien du dossier] puis [lien du dossier]", 2, [{ field: "text", message: "repère du lien manquant" }]],
    ["Déposez ici : [lien dossier]", 0, [{ field: "text", message: "repère du lien manquant" }]],
    ["[lien du dossier][lien du dossier]", 2, [{ field: "text", message: "repère du lien manquant" }]],
  ])("deposit invitation %j holds the marker %i times", (text, count, failures) => {
    expect(countLinkMarkers(text)).toBe(count);
    expect(folderLinkMarkerRule({ text })).toEqual(failures);
  });
});
