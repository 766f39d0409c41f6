import { describe, expect, it } from "vitest";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import type { TradePack } from "../../rules/trade-packs/trade-packs";
import { orderFieldMissions } from "./field-order";
import { type ButtonClues, primaryButton, secondaryButtons } from "./mission-buttons";
import {
  clientAddress,
  durationChoices,
  fillFromClient,
  formToInput,
  initialValues,
  type MissionFormValues,
  timeChoices,
  withoutStep,
} from "./mission-form-model";
import type { Mission, MissionStatus, MyReport } from "./mission-record";
import { readFieldMissionList, readMissionList } from "./mission-record";
import { reopenTarget, reportCountText, statusLabel } from "./mission-status";
import { missionWords } from "./mission-texts";
import { encodeForSending, PHOTO_LADDER, scaledSize } from "./photo-ladder";
import { dayText, durationText, fieldSchedule, ownerSchedule, plannedDate, timeText } from "./schedule-texts";
import { earlierSummary, sentToday } from "./sent-today";

const chantier = missionWording("CHANTIER");
const intervention = missionWording("INTERVENTION");

describe("status labels and report counts", () => {
  it.each<[MissionStatus, TradePack | null, string, string]>([
    ["A_FAIRE", "CHANTIER", "À faire", "neutral"],
    ["COMMENCEE", "CHANTIER", "Commencé", "pending"],
    ["TERMINEE", "CHANTIER", "Terminé", "ok"],
    ["ANNULEE", "CHANTIER", "Annulé", "neutral"],
    ["COMMENCEE", null, "Commencée", "pending"],
    ["TERMINEE", "INTERVENTION", "Terminée", "ok"],
    ["ANNULEE", "COMMANDE", "Annulée", "neutral"],
  ])("%s with %s: %s", (status, pack, text, tone) => {
    expect(statusLabel(status, missionWording(pack))).toEqual({ text, tone });
  });

  it.each([
    [0, "Aucun envoi"],
    [1, "1 envoi"],
    [2, "2 envois"],
    [14, "14 envois"],
  ])("%i report(s): %s", (n, text) => {
    expect(reportCountText(n)).toBe(text);
  });
});

describe("the wording of the mission screens across the trade packs", () => {
  it.each<[TradePack | null, string, string, string, string, string, string]>([
    [
      "CHANTIER",
      "Terminés",
      "Aucun chantier terminé.",
      "Marquer commencé",
      "Annuler ce chantier",
      "Vous pourrez le rouvrir.",
      "Retour à mes chantiers",
    ],
    [
      "INTERVENTION",
      "Terminées",
      "Aucune intervention terminée.",
      "Marquer commencée",
      "Annuler cette intervention",
      "Vous pourrez la rouvrir.",
      "Retour à mes interventions",
    ],
    [
      "COMMANDE",
      "Terminées",
      "Aucune commande terminée.",
      "Marquer commencée",
      "Annuler cette commande",
      "Vous pourrez la rouvrir.",
      "Retour à mes commandes",
    ],
    [
      "DOSSIER",
      "Terminés",
      "Aucun dossier terminé.",
      "Marquer commencé",
      "Annuler ce dossier",
      "Vous pourrez le rouvrir.",
      "Retour à mes dossiers",
    ],
    [
      null,
      "Terminées",
      "Aucune mission terminée.",
      "Marquer commencée",
      "Annuler cette mission",
      "Vous pourrez la rouvrir.",
      "Retour à mes missions",
    ],
  ])("%s", (pack, tabClosed, noneClosed, markStarted, cancelLink, reopenLater, backToList) => {
    const words = missionWords(missionWording(pack));
    expect(words).toMatchObject({ tabClosed, noneClosed, markStarted, cancelLink, backToList });
    expect(words.cancelQuestion).toBe(`Les salariés ne pourront plus rien y envoyer. ${reopenLater}`);
  });
});

describe("schedule texts", () => {
  it.each([
    ["2026-09-01", "Mardi 1er"],
    ["2026-09-14", "Lundi 14"],
    ["2026-03-29", "Dimanche 29"],
  ])("the day %s reads %s", (date, text) => {
    expect(dayText(date)).toBe(text);
  });

  it.each([
    ["09:05", "9 h 05"],
    ["14:30", "14 h 30"],
    ["00:00", "0 h 00"],
  ])("the time %s reads %s", (time, text) => {
    expect(timeText(time)).toBe(text);
  });

  it.each([
    [15, "15 min"],
    [45, "45 min"],
    [60, "1 h"],
    [90, "1 h 30"],
    [120, "2 h"],
    [125, "2 h 05"],
    [1440, "24 h"],
  ])("%i minutes read %s", (minutes, text) => {
    expect(durationText(minutes)).toBe(text);
  });

  const none = { scheduledOn: null, startTime: null, startsAt: null, durationMinutes: null, endsOn: null };
  it.each([
    ["no date", {}, null, "Sans date"],
    ["a date alone", { scheduledOn: "2026-09-01" }, null, "01/09/2026"],
    ["a last day equal to the date", { scheduledOn: "2026-09-01", endsOn: "2026-09-01" }, null, "01/09/2026"],
    [
      "an hour and a duration",
      { scheduledOn: "2026-09-01", startTime: "09:05", durationMinutes: 90 },
      "Mardi 1er · 9 h 05 (1 h 30)",
      "01/09/2026",
    ],
    [
      "an hour without duration",
      { scheduledOn: "2026-09-01", startTime: "14:00" },
      "Mardi 1er · 14 h 00",
      "01/09/2026",
    ],
    ["a range", { scheduledOn: "2026-09-07", endsOn: "2026-09-11" }, "Lundi 7 → vendredi 11", "07/09/2026"],
  ])("the owner's schedule with %s", (_what, change, schedule, date) => {
    const mission = { ...none, ...change };
    expect(ownerSchedule(mission)).toBe(schedule);
    expect(plannedDate(mission)).toBe(date);
  });

  it.each([
    [
      "an instant in summer time",
      { startsAt: "2026-07-15T06:30:00.000Z", scheduledOn: "2026-07-15" },
      "Mercredi 15 · 8 h 30",
    ],
    [
      "an instant in winter time",
      { startsAt: "2026-01-15T07:30:00.000Z", scheduledOn: "2026-01-15" },
      "Jeudi 15 · 8 h 30",
    ],
    [
      "the night summer time starts",
      { startsAt: "2026-03-29T01:00:00.000Z", scheduledOn: "2026-03-29" },
      "Dimanche 29 · 3 h 00",
    ],
    ["late in the evening, the day in Paris", { startsAt: "2026-10-31T23:30:00.000Z" }, "Dimanche 1er · 0 h 30"],
    ["a range", { scheduledOn: "2026-09-07", endsOn: "2026-09-11" }, "Lundi 7 → vendredi 11"],
    ["a date", { scheduledOn: "2026-09-01" }, "Mardi 1er"],
    ["nothing", {}, "Sans date"],
  ])("the field schedule with %s", (_what, change, text) => {
    expect(fieldSchedule({ ...none, ...change }, "Europe/Paris")).toBe(text);
  });

  it("reads the instant in the organisation's zone", () => {
    expect(fieldSchedule({ ...none, startsAt: "2026-07-15T06:30:00.000Z" }, "Indian/Reunion")).toBe(
      "Mercredi 15 · 10 h 30",
    );
  });
});

describe("the field worker's order", () => {
  const m = (id: string, scheduledOn: string | null, endsOn: string | null = null) => ({ id, scheduledOn, endsOn });
  it("puts today first, then the coming days, then the past ones latest first, then the undated", () => {
    const list = [
      m("h", null),
      m("b", "2026-05-04"),
      m("g", "2026-04-20"),
      m("a", "2026-05-02"),
      m("f", "2026-04-28"),
      m("d", "2026-05-01"),
      m("c", "2026-04-29", "2026-05-03"),
      m("e", "2026-05-04"),
      m("a2", null),
    ];
    expect(orderFieldMissions(list, "2026-05-01").map((x) => x.id)).toEqual([
      "c",
      "d",
      "a",
      "b",
      "e",
      "f",
      "g",
      "a2",
      "h",
    ]);
  });
});

describe("reopening and the buttons", () => {
  it.each<[MissionStatus, string | null, MissionStatus | null]>([
    ["A_FAIRE", null, null],
    ["COMMENCEE", "2026-05-01T08:00:00.000Z", null],
    ["TERMINEE", "2026-05-01T08:00:00.000Z", "COMMENCEE"],
    ["TERMINEE", null, "COMMENCEE"],
    ["ANNULEE", null, "A_FAIRE"],
    ["ANNULEE", "2026-05-01T08:00:00.000Z", "COMMENCEE"],
  ])("%s (started at %s) reopens to %s", (status, startedAt, target) => {
    expect(reopenTarget({ status, startedAt })).toBe(target);
  });

  const clues = (change: Partial<ButtonClues>): ButtonClues => ({
    status: "A_FAIRE",
    startedAt: null,
    clientId: "c1",
    invoiceOffer: false,
    folders: false,
    ...change,
  });
  const labels = (change: Partial<ButtonClues>) => ({
    primary: primaryButton(clues(change), chantier)?.label ?? null,
    secondary: secondaryButtons(clues(change), chantier).map((b) => b.label),
  });

  it.each<[string, Partial<ButtonClues>, string | null, string[]]>([
    ["to do", {}, "Marquer commencé", ["Marquer terminé", "Modifier", "Annuler ce chantier", "Retour à mes chantiers"]],
    [
      "started",
      { status: "COMMENCEE" },
      "Marquer terminé",
      ["Modifier", "Annuler ce chantier", "Retour à mes chantiers"],
    ],
    [
      "finished, its accepted quote without invoice",
      { status: "TERMINEE", invoiceOffer: true },
      "Préparer la facture",
      ["Rouvrir", "Retour à mes chantiers"],
    ],
    ["finished, its quote invoiced", { status: "TERMINEE" }, "Rouvrir", ["Retour à mes chantiers"]],
    ["cancelled", { status: "ANNULEE" }, "Rouvrir", ["Retour à mes chantiers"]],
    [
      "to do, with folders",
      { folders: true },
      "Marquer commencé",
      [
        "Marquer terminé",
        "Ouvrir un dossier administratif",
        "Modifier",
        "Annuler ce chantier",
        "Retour à mes chantiers",
      ],
    ],
    [
      "to do, with folders but no client",
      { folders: true, clientId: null },
      "Marquer commencé",
      ["Marquer terminé", "Modifier", "Annuler ce chantier", "Retour à mes chantiers"],
    ],
  ])("%s", (_what, change, primary, secondary) => {
    expect(labels(change)).toEqual({ primary, secondary });
  });

  it("reopens a cancelled mission never started to A_FAIRE, a started one to COMMENCEE", () => {
    expect(primaryButton(clues({ status: "ANNULEE" }), chantier)).toEqual({
      kind: "status",
      to: "A_FAIRE",
      label: "Rouvrir",
    });
    expect(primaryButton(clues({ status: "ANNULEE", startedAt: "2026-05-01T08:00:00.000Z" }), chantier)).toEqual({
      kind: "status",
      to: "COMMENCEE",
      label: "Rouvrir",
    });
    expect(secondaryButtons(clues({ status: "TERMINEE", invoiceOffer: true }), intervention)[0]).toEqual({
      kind: "status",
      to: "COMMENCEE",
      label: "Rouvrir",
    });
  });
});

describe("the form", () => {
  const values = (change: Partial<MissionFormValues>): MissionFormValues => ({
    ...initialValues({}),
    title: "Pose",
    ...change,
  });

  it("opens on a new mission with 60 minutes and one empty step, or on the planning's slot", () => {
    expect(initialValues({})).toMatchObject({ durationMinutes: 60, steps: [""], scheduledOn: "", startTime: "" });
    expect(
      initialValues({
        draft: {
          title: "Pose de parquet",
          clientId: "c1",
          quoteId: "q1",
          place: "3 rue Sala",
          contactName: "Élise",
          contactPhone: "06",
          steps: ["Poser"],
        },
        slot: { date: "2026-05-04", time: "14:00", durationMinutes: 90 },
      }),
    ).toMatchObject({
      title: "Pose de parquet",
      clientId: "c1",
      place: "3 rue Sala",
      steps: ["Poser"],
      scheduledOn: "2026-05-04",
      startTime: "14:00",
      durationMinutes: 90,
    });
  });

  it.each<[string, Partial<MissionFormValues>, object]>([
    [
      "texts trimmed, empty ones null, empty steps dropped",
      { title: "  Pose  ", place: "  ", contactName: " Hélène ", steps: [" Poser ", "  ", "Vernir"], instructions: "" },
      { title: "Pose", place: null, contactName: "Hélène", steps: ["Poser", "Vernir"], instructions: null },
    ],
    [
      "a date and an hour send the duration and no last day, even when one was typed",
      { scheduledOn: "2026-05-04", startTime: "08:30", durationMinutes: 90, endsOn: "2026-05-06" },
      { scheduledOn: "2026-05-04", startTime: "08:30", durationMinutes: 90, endsOn: null },
    ],
    [
      "a date without hour sends no duration",
      { scheduledOn: "2026-05-04", durationMinutes: 90 },
      { startTime: null, durationMinutes: null, endsOn: null },
    ],
    [
      "a last day equal to the date is not sent",
      { scheduledOn: "2026-05-04", endsOn: "2026-05-04" },
      { scheduledOn: "2026-05-04", endsOn: null },
    ],
    [
      "a last day after the date is sent",
      { scheduledOn: "2026-05-04", endsOn: "2026-05-08" },
      { endsOn: "2026-05-08" },
    ],
    [
      "an hour without date sends neither",
      { startTime: "08:30", endsOn: "2026-05-08" },
      { scheduledOn: null, startTime: null, durationMinutes: null, endsOn: null },
    ],
    ["no client is null", { clientId: "" }, { clientId: null }],
  ])("%s", (_what, change, expected) => {
    expect(formToInput(values(change), null)).toMatchObject(expected);
  });

  it("sends the mission's quote, else the draft's", () => {
    expect(formToInput(values({}), "q1").quoteId).toBe("q1");
  });

  const client = {
    name: "Hélène Bérard",
    phone: "06 12 34 56 78",
    addressLine1: "14 rue Sainte-Hélène",
    addressLine2: "Bâtiment B",
    postalCode: "69002",
    city: "Lyon",
  };
  it.each([
    [client, "14 rue Sainte-Hélène, Bâtiment B, 69002 Lyon"],
    [{ ...client, addressLine2: null }, "14 rue Sainte-Hélène, 69002 Lyon"],
    [{ ...client, addressLine1: null, addressLine2: null }, "69002 Lyon"],
    [{ ...client, postalCode: null, city: null }, "14 rue Sainte-Hélène, Bâtiment B"],
    [{ ...client, addressLine1: null, addressLine2: null, postalCode: null, city: null }, ""],
  ])("the client's address %#", (c, address) => {
    expect(clientAddress(c)).toBe(address);
  });

  it("fills from the client only what is still empty", () => {
    expect(fillFromClient(values({}), client)).toMatchObject({
      place: "14 rue Sainte-Hélène, Bâtiment B, 69002 Lyon",
      contactName: "Hélène Bérard",
      contactPhone: "06 12 34 56 78",
    });
    expect(
      fillFromClient(values({ place: "Sur le chantier", contactPhone: " " }), { ...client, phone: null }),
    ).toMatchObject({
      place: "Sur le chantier",
      contactName: "Hélène Bérard",
      contactPhone: "",
    });
  });

  it("offers the durations with the current one, ascending, and the hours by quarters", () => {
    expect(durationChoices(60).map((c) => c.label)).toEqual([
      "15 min",
      "30 min",
      "45 min",
      "1 h",
      "1 h 30",
      "2 h",
      "3 h",
      "4 h",
      "5 h",
      "6 h",
      "8 h",
    ]);
    expect(durationChoices(75).map((c) => c.value)).toEqual([15, 30, 45, 60, 75, 90, 120, 180, 240, 300, 360, 480]);
    expect(timeChoices("")).toHaveLength(96);
    expect(
      timeChoices("08:10")
        .map((c) => c.value)
        .slice(32, 35),
    ).toEqual(["08:00", "08:10", "08:15"]);
    expect(timeChoices("")[34]).toEqual({ value: "08:30", label: "8 h 30" });
  });

  it("keeps one step when the only one is removed", () => {
    expect(withoutStep(["a"], 0)).toEqual([""]);
    expect(withoutStep(["a", "b", "c"], 1)).toEqual(["a", "c"]);
  });
});

describe("sent today", () => {
  const report = (kind: "PHOTO" | "VOCAL", capturedAt: string, durationMs: number | null = null): MyReport => ({
    id: capturedAt,
    kind,
    capturedAt,
    durationMs,
    receivedAt: null,
    purged: false,
  });

  it("lists today's reports and sums up the earlier ones", () => {
    const reports = [
      report("VOCAL", "2026-05-04T14:40:10.000Z", 42_400),
      report("PHOTO", "2026-05-04T07:05:00.000Z"),
      report("PHOTO", "2026-05-03T16:00:00.000Z"),
      report("PHOTO", "2026-05-02T09:00:00.000Z"),
      report("VOCAL", "2026-05-03T21:59:00.000Z", 9_000),
    ];
    expect(sentToday(reports, "Europe/Paris", "2026-05-04")).toEqual({
      lines: ["✓ Vocal 0:42 · 16 h 40", "✓ Photo 9 h 05"],
      earlier: "2 photos et 1 vocal envoyés avant",
    });
  });

  it("says there is nothing yet, and nothing of earlier days when there are none", () => {
    expect(sentToday([], "Europe/Paris", "2026-05-04")).toEqual({ lines: ["Rien pour l'instant."], earlier: null });
  });

  it.each([
    [1, 0, "1 photo envoyée avant"],
    [3, 0, "3 photos envoyées avant"],
    [0, 1, "1 vocal envoyé avant"],
    [0, 2, "2 vocaux envoyés avant"],
    [1, 1, "1 photo et 1 vocal envoyés avant"],
    [2, 3, "2 photos et 3 vocaux envoyés avant"],
    [0, 0, null],
  ])("%i photo(s) and %i voice note(s) before", (photos, notes, text) => {
    expect(earlierSummary(photos, notes)).toBe(text);
  });
});

describe("the photo ladder", () => {
  const encoder = (sizes: number[]) => {
    const asked: [number, number][] = [];
    let i = 0;
    const encode = async (longSide: number, quality: number) => {
      asked.push([longSide, quality]);
      return new Blob([new Uint8Array(sizes[i++] ?? 0)], { type: "image/jpeg" });
    };
    return { encode, asked };
  };

  it("stops at the first encoding light enough", async () => {
    const { encode, asked } = encoder([600_000, 460_800, 100]);
    const result = await encodeForSending(encode);
    expect(result.ok && result.photo.size).toBe(460_800);
    expect(asked).toEqual([
      [1600, 0.8],
      [1600, 0.7],
    ]);
  });

  it("takes the smallest one not above 1 572 864 bytes when none is light enough", async () => {
    const { encode, asked } = encoder([2_000_000, 1_572_864, 1_000_000, 1_200_000]);
    const result = await encodeForSending(encode);
    expect(result.ok && result.photo.size).toBe(1_000_000);
    expect(asked).toEqual(PHOTO_LADDER.map((r) => [r.longSide, r.quality]));
  });

  it("refuses a photo whose four encodings are all above 1 572 864 bytes", async () => {
    const { encode } = encoder([3_000_000, 2_500_000, 1_800_000, 1_572_865]);
    expect(await encodeForSending(encode)).toEqual({ ok: false, message: "Photo trop lourde, reprenez-la." });
  });

  it.each([
    [4000, 3000, 1600, 1600, 1200],
    [3000, 4000, 1280, 960, 1280],
    [800, 600, 1600, 800, 600],
  ])("scales %ix%i to a longer side of %i, never enlarging", (w, h, side, width, height) => {
    expect(scaledSize(w, h, side)).toEqual({ width, height });
  });
});

describe("reading the service's answers", () => {
  it("takes a list in an object or bare, and missing fields as null", () => {
    const mission = { id: "m1", title: "Pose", status: "A_FAIRE", steps: ["a", 3], reportCount: 2 };
    const fromObject = readMissionList({ missions: [mission, { id: 2 }], serverTime: "x" });
    expect(fromObject).toHaveLength(1);
    expect(readMissionList([mission])).toEqual(fromObject);
    expect(fromObject[0]).toMatchObject<Partial<Mission>>({
      clientName: null,
      startsAt: null,
      steps: ["a"],
      assignees: [],
      reportCount: 2,
      toReview: false,
    });
    const field = readFieldMissionList([{ id: "m1", title: "Pose", status: "COMMENCEE" }]);
    expect(field[0]).toMatchObject({ startsAt: null, durationMinutes: null, endsOn: null, myReports: [] });
  });
});
