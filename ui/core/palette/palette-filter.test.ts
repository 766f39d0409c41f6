import { describe, expect, it } from "vitest";
import { filterActions, type PaletteAction } from "./palette-filter";

const action = (label: string, enabled = true): PaletteAction => ({ id: label, label, enabled });

// The palette's actions of a chantier company, online: creations, then the sidebar's entries.
const ONLINE = [
  "Nouveau devis",
  "Dicter un devis",
  "Nouveau client",
  "Nouveau chantier",
  "Nouveau dossier administratif",
  "Accueil",
  "Demandes",
  "Mon planning",
  "Mes chantiers",
  "Mes devis",
  "Mes factures",
  "Mes clients",
  "Mon catalogue",
  "Analyse d'activité",
  "Mes frais",
  "Factures reçues",
  "Ma banque",
  "Dossiers administratifs",
  "Signer un document",
  "Pour mon comptable",
  "Mon équipe",
  "Faire un retour",
  "Réglages",
  "Me déconnecter",
].map((label) => action(label));

const OFFLINE_ENABLED = new Set([
  "Nouveau devis",
  "Accueil",
  "Mon planning",
  "Mes chantiers",
  "Mes devis",
  "Me déconnecter",
]);
const OFFLINE = ONLINE.map((a) => action(a.label, OFFLINE_ENABLED.has(a.label)));

describe("palette filtering", () => {
  it.each<[string, readonly PaletteAction[], string, string[]]>([
    [
      "dev: all three have a word starting so, in the list's order",
      ONLINE,
      "dev",
      ["Nouveau devis", "Dicter un devis", "Mes devis"],
    ],
    ["accents are ignored", ONLINE, "equipe", ["Mon équipe"]],
    ["case and accents in the text too", ONLINE, "ÉQUIPE", ["Mon équipe"]],
    ["a word start first, then a word inside", ONLINE, "cli", ["Nouveau client", "Mes clients"]],
    ["every word of the text must be found", ONLINE, "mes fa", ["Mes factures"]],
    ["words split on apostrophes: activité starts a word", ONLINE, "activ", ["Analyse d'activité"]],
    [
      "a typographic apostrophe splits words too",
      [action("Aujourd’hui"), action("Huile")],
      "hui",
      ["Aujourd’hui", "Huile"],
    ],
    [
      "the first token decides the word start; the others only need to be contained",
      [action("Mes rapports"), action("Rapport du mois")],
      "ppo mois",
      ["Rapport du mois"],
    ],
    [
      "only labels with a word starting with the first token come first",
      [action("Réassort"), action("Assortiment")],
      "assort",
      ["Assortiment", "Réassort"],
    ],
    ["nothing matches", ONLINE, "zorglub", []],
    [
      "offline: only the enabled actions, in order",
      OFFLINE,
      "",
      ["Nouveau devis", "Accueil", "Mon planning", "Mes chantiers", "Mes devis", "Me déconnecter"],
    ],
    ["offline: a disabled action is never listed", OFFLINE, "client", []],
    ["white space only is no text", ONLINE.slice(0, 3), "   ", ["Nouveau devis", "Dicter un devis", "Nouveau client"]],
  ])("%s", (_, actions, text, expected) => {
    expect(filterActions(actions, text).map((a) => a.label)).toEqual(expected);
  });
});
