import { describe, expect, it } from "vitest";
import { waitingDraft, waitingReport } from "./outbox-harness.fake";
import { StoreFullError } from "./store-errors";
import {
  captureFailureMessage,
  draftSaveFailureMessage,
  draftStatusLine,
  givenUpReportLine,
  offlineSinceText,
  staleReportsNotice,
  waitingForNetworkText,
} from "./texts";

describe("status line of a local draft", () => {
  it.each([
    [{ state: "PAS_ENREGISTRE", problem: "BROUILLON_ABANDONNE" }, "Pas enregistré — ce brouillon avait été abandonné"],
    [
      { state: "PAS_ENREGISTRE", problem: "CLIENT_INTROUVABLE" },
      "Pas enregistré — ce client n'existe plus, choisissez-en un autre",
    ],
    [
      { state: "PAS_ENREGISTRE", problem: "ARTICLE_INTROUVABLE" },
      "Pas enregistré — un article n'existe plus dans votre catalogue",
    ],
    [{ state: "PAS_ENREGISTRE", problem: "TOUJOURS_PAS_PARTI" }, "Toujours pas parti : vérifiez votre réseau"],
    [{ state: "PAS_ENREGISTRE", problem: "TOTAL_TROP_GRAND", copyOf: "q" }, "Pas enregistré — vérifiez ce brouillon"],
    [
      { copyOf: "q", problem: "VERSION_PLUS_RECENTE", dirty: false, state: "SYNCHRONISE" },
      "Copie faite hors ligne — une version plus récente existait",
    ],
    [
      { copyOf: "q", problem: "PAS_UN_BROUILLON" },
      "Ce devis a été signé entre-temps : vos changements sont dans cette copie",
    ],
    [{ problem: "PAS_UN_BROUILLON" }, "Enregistré sur l'appareil — sera envoyé au retour du réseau"],
    [{ dirty: false, state: "SYNCHRONISE" }, null],
  ] as const)("%o → %s", (changes, line) => {
    expect(draftStatusLine(waitingDraft("d", 1, changes))).toBe(line);
  });
});

describe("line of a report given up", () => {
  it.each([
    ["PHOTO", "FERMEE", undefined, "Photo · Pas envoyé — cette mission n'est plus ouverte"],
    ["VOCAL", "INTROUVABLE", "Ce chantier est terminé.", "Vocal · Pas envoyé — ce chantier est terminé"],
    ["PHOTO", "TROP_ANCIENNE", undefined, "Photo · Pas envoyé — trop ancienne pour être envoyée"],
    ["PHOTO", "HEURE_FUTURE", undefined, "Photo · Pas envoyé — l'heure du téléphone est fausse"],
    ["VOCAL", "CONFLIT", undefined, "Vocal · Pas envoyé — déjà reçu avec un autre contenu"],
    ["VOCAL", "TOUJOURS_PAS_PARTI", undefined, "Vocal · Toujours pas parti : prévenez votre responsable"],
    ["PHOTO", "PHOTO_TROP_GRANDE", undefined, "Photo · Pas envoyé — ce fichier n'a pas pu être envoyé"],
  ] as const)("%s %s", (kind, problem, notice, line) => {
    expect(givenUpReportLine({ kind, problem }, notice)).toBe(line);
  });
});

describe("store messages", () => {
  it("tell a full store from another failure", () => {
    expect(draftSaveFailureMessage(new StoreFullError("DRAFTS"))).toBe(
      "Trop de brouillons pas encore envoyés : retrouvez du réseau avant d'en faire d'autres.",
    );
    expect(draftSaveFailureMessage(new DOMException("quota", "QuotaExceededError"))).toBe(
      "Ce brouillon n'a pas pu être gardé sur l'appareil.",
    );
    expect(captureFailureMessage(new StoreFullError("OUTBOX"))).toBe(
      "Trop d'envois en attente : retrouvez du réseau avant d'en prendre d'autres.",
    );
    expect(captureFailureMessage(new Error("x"))).toBe(
      "Cette prise n'a pas pu être gardée sur le téléphone, reprenez-la.",
    );
  });

  it("count the mission's reports waiting for the network and flag those older than a day", () => {
    const now = 10 * 86_400_000;
    const entries = [
      waitingReport("a", now - 1000),
      waitingReport("b", now - 2000, { state: "ENVOI" }),
      waitingReport("c", now - 3 * 86_400_000, { state: "PROGRAMME" }),
      waitingReport("d", now - 3 * 86_400_000, { missionId: "m-2" }),
      waitingReport("e", now - 3 * 86_400_000, { state: "PAS_ENVOYE" }),
    ];
    expect(waitingForNetworkText(entries, "m-1")).toBe("En attente de réseau (2)");
    expect(waitingForNetworkText(entries, "m-3")).toBeNull();
    expect(staleReportsNotice(entries, "m-1", now)).toBeNull();
    expect(staleReportsNotice(entries, "m-2", now)).toBe(
      "Des envois attendent depuis plus d'un jour : retrouvez du réseau pour qu'ils partent.",
    );
  });

  it.each([
    [Date.UTC(2025, 0, 15, 7, 5), "Europe/Paris", "08:05"],
    [Date.UTC(2025, 6, 15, 22, 30), "Europe/Paris", "00:30"],
    [Date.UTC(2025, 6, 15, 22, 30), "America/Cayenne", "19:30"],
  ])("offline notice at %i in %s", (fetchedAt, zone, time) => {
    expect(offlineSinceText(fetchedAt, zone)).toBe(`Hors connexion — dernières infos du ${time}`);
  });
});
