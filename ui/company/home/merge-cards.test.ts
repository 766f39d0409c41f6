import { describe, expect, it } from "vitest";
import type { Family } from "./card-families";
import { type CardAction, counted, type HomeCard, type ManyVariant, type TitlePart, text } from "./home-card";
import { groupCards, type HiddenPoint, mergeCards, morePointsText, type PointCard } from "./merge-cards";
import { summaryLine } from "./summary-line";

/** The first item; the test fails when there is none. */
function firstOf<T>(list: readonly T[]): T {
  const [first] = list;
  if (first === undefined) throw new Error("nothing in the list");
  return first;
}

const see = (screen: string): CardAction => ({ label: "Voir", target: { screen } });

function card(family: Family, subjects: string[], title: TitlePart[], more: Partial<HomeCard> = {}): HomeCard {
  return { family, subjects, tone: "pending", hideable: true, title, action: see(family), ...more };
}

const titleOf = (point: PointCard): string => point.title.map((segment) => segment.text).join("");

interface MergeCase {
  what: string;
  cards: HomeCard[];
  hidden?: HiddenPoint[];
  /** Each point as "FAMILY: title". */
  points: string[];
  more?: string | null;
  /** The summary line, with no mission today. */
  summary?: string;
}

const requests = (ids: string[], many?: ManyVariant) =>
  card(
    "DEMANDES",
    ids.map((id) => `request:${id}`),
    [counted("nouvelle demande", "nouvelles demandes")],
    {
      many: many ?? null,
    },
  );

const cases: MergeCase[] = [
  {
    what: "cards are sorted by family priority, arrival kept within a family",
    cards: [
      card("SIGNATURE", [], [text("Enregistrer votre signature")]),
      card("DEVIS", ["quote:1"], [text("Devis D-1")]),
      card("TVA_MAJOREE", [], [text("Vous devez facturer la TVA dès aujourd'hui")], { hideable: false }),
    ],
    points: [
      "TVA_MAJOREE: Vous devez facturer la TVA dès aujourd'hui",
      "DEVIS: Devis D-1",
      "SIGNATURE: Enregistrer votre signature",
    ],
    more: null,
    summary: "Aujourd'hui : 1 devis à regarder, 2 autres points à regarder.",
  },
  {
    what: "a subject named by two families is shown once, in the first",
    cards: [card("DEVIS", ["request:9"], [counted("devis à regarder", "devis à regarder")]), requests(["9", "10"])],
    points: ["DEMANDES: 2 nouvelles demandes"],
    summary: "Aujourd'hui : 2 demandes à traiter.",
  },
  {
    what: "hidden points are dropped from the cards but still counted in the summary",
    cards: [requests(["1", "2", "3"]), card("TAUX", [], [text("Confirmer vos taux")])],
    hidden: [
      { family: "DEMANDES", subject: "request:1" },
      { family: "TAUX", subject: "TAUX" },
    ],
    points: ["DEMANDES: 2 nouvelles demandes"],
    summary: "Aujourd'hui : 3 demandes à traiter, 1 autre point à regarder.",
  },
  {
    what: "the never-hidden families stay, whatever was hidden",
    cards: [
      card("TVA_MAJOREE", [], [text("TVA")], { hideable: false }),
      card("BUDGET", [], [text("Budget")], { hideable: false }),
    ],
    hidden: [
      { family: "TVA_MAJOREE", subject: "TVA_MAJOREE" },
      { family: "BUDGET", subject: "BUDGET" },
    ],
    points: ["TVA_MAJOREE: TVA", "BUDGET: Budget"],
  },
  {
    what: "four families give three cards and one more point",
    cards: [
      card("ACTIONS", ["action:1"], [counted("action à valider", "actions à valider")]),
      card("VIREMENTS", [], [counted("virement à pointer", "virements à pointer")], { count: 4 }),
      card("TAUX", [], [text("Confirmer vos taux")]),
      card("SIGNATURE", [], [text("Enregistrer votre signature")]),
    ],
    points: [
      "ACTIONS: 1 action à valider",
      "VIREMENTS: 4 virements à pointer",
      "TAUX: Confirmer vos taux",
      "SIGNATURE: Enregistrer votre signature",
    ],
    more: "Et 1 autre point",
    summary: "Aujourd'hui : 1 action à valider, 3 autres points à regarder.",
  },
  {
    what: "several cards of a family sharing one `many` show it with the group's count",
    cards: [
      card("FACTURES_REFUSEES", ["invoice:1"], [text("1 facture refusée par un client")], {
        many: {
          title: [counted("facture refusée par un client", "factures refusées par des clients")],
          action: see("x"),
        },
      }),
      card("FACTURES_REFUSEES", ["invoice:2"], [text("1 facture refusée par un client")], {
        many: {
          title: [counted("facture refusée par un client", "factures refusées par des clients")],
          action: see("x"),
        },
      }),
    ],
    points: ["FACTURES_REFUSEES: 2 factures refusées par des clients"],
    summary: "Aujourd'hui : 2 factures à corriger.",
  },
  {
    what: "cards of DEMANDES that disagree take the family's default",
    cards: [
      requests(["1"], { title: [text("A")], action: see("a") }),
      requests(["2"], { title: [text("B")], action: see("b") }),
    ],
    points: ["DEMANDES: 2 demandes à traiter"],
  },
  {
    what: "cards of DEVIS without any `many` take the family's default",
    cards: [card("DEVIS", ["quote:1"], [text("Devis 1")]), card("DEVIS", ["quote:2"], [text("Devis 2")])],
    points: ["DEVIS: 2 devis à regarder"],
  },
  {
    what: "another family that disagrees takes the first `many` found",
    cards: [
      card("PIECE", ["piece:1"], [text("Pièce 1")]),
      card("PIECE", ["piece:2"], [text("Pièce 2")], {
        many: { title: [counted("pièce", "pièces")], action: see("p") },
      }),
    ],
    points: ["PIECE: 2 pièces"],
  },
  {
    what: "without any `many`, the first card",
    cards: [card("PIECE", ["piece:1"], [text("Pièce 1")]), card("PIECE", ["piece:2"], [text("Pièce 2")])],
    points: ["PIECE: Pièce 1"],
  },
  {
    what: "an age marker with a count of one",
    cards: [
      card(
        "ACTIONS",
        ["action:1"],
        [
          counted("action à valider", "actions à valider"),
          { kind: "age", subjects: [{ subject: "action:1", days: 3 }] },
        ],
      ),
    ],
    points: ["ACTIONS: 1 action à valider, depuis 3 jours"],
  },
  {
    what: "an age marker among several subjects takes the oldest",
    cards: [
      card(
        "ACTIONS",
        ["action:1", "action:2", "action:3"],
        [
          counted("action à valider", "actions à valider"),
          {
            kind: "age",
            subjects: [
              { subject: "action:1", days: 2 },
              { subject: "action:2", days: 5 },
            ],
          },
        ],
      ),
    ],
    points: ["ACTIONS: 3 actions à valider, dont 2 depuis 5 jours"],
  },
  {
    what: "an age marker whose subjects were all hidden writes nothing",
    cards: [
      card(
        "ACTIONS",
        ["action:1", "action:2"],
        [
          counted("action à valider", "actions à valider"),
          { kind: "age", subjects: [{ subject: "action:1", days: 1 }] },
        ],
      ),
    ],
    hidden: [{ family: "ACTIONS", subject: "action:1" }],
    points: ["ACTIONS: 1 action à valider"],
  },
  {
    what: "a card whose subjects all belong to an earlier family disappears",
    cards: [card("ACTIONS", ["x"], [text("A")]), card("DEVIS", ["x"], [text("D")])],
    points: ["ACTIONS: A"],
  },
  {
    what: "an amount is written in euros",
    cards: [card("URSSAF", [], [text("Déclaration URSSAF : "), { kind: "amount", cents: 123400, whole: true }])],
    points: ["URSSAF: Déclaration URSSAF : 1 234 €"],
  },
];

describe("merging cards into the points of the day", () => {
  it.each(cases)("$what", ({ cards, hidden = [], points, more, summary }) => {
    const merged = mergeCards(cards, hidden);
    expect(merged.map((point) => `${point.family}: ${titleOf(point)}`)).toEqual(points);
    if (more !== undefined) expect(morePointsText(merged.length)).toBe(more);
    if (summary !== undefined) expect(summaryLine(groupCards(cards, null), 0, "CHANTIER")).toBe(summary);
  });

  it("marks amounts for figures style and keeps the kept subjects for hiding", () => {
    const point = firstOf(
      mergeCards(
        [requests(["1", "2"]), card("URSSAF", [], [{ kind: "amount", cents: 5 }])],
        [{ family: "DEMANDES", subject: "request:2" }],
      ),
    );
    expect(point.subjects).toEqual(["request:1"]);
    const urssaf = firstOf(
      mergeCards([requests(["1"]), card("URSSAF", [], [{ kind: "amount", cents: 5 }])], []).slice(1),
    );
    expect(urssaf.title).toEqual([{ text: "0,05 €", amount: true }]);
    expect(urssaf.subjects).toEqual(["URSSAF"]);
  });
});

describe("the summary line", () => {
  const group = (family: Family, count = 1) => groupCards([card(family, [], [text(family)], { count })], null);
  it.each([
    { what: "nothing at all", groups: [], missions: 0, line: "Rien à signaler aujourd'hui." },
    { what: "one mission", groups: [], missions: 1, line: "Aujourd'hui : 1 chantier." },
    {
      what: "missions and short nouns",
      groups: [...group("ACTIONS", 2), ...group("A_FACTURER"), ...group("CRENEAU", 3)],
      missions: 2,
      line: "Aujourd'hui : 2 chantiers, 2 actions à valider, 1 chantier à facturer.",
    },
    {
      what: "other points alone",
      groups: [...group("TAUX"), ...group("SIGNATURE")],
      missions: 0,
      line: "Aujourd'hui : 2 points à regarder.",
    },
    { what: "one other point alone", groups: group("BUDGET"), missions: 0, line: "Aujourd'hui : 1 point à regarder." },
    {
      what: "other points after three parts are left out",
      groups: [...group("ACTIONS"), ...group("PIECE", 2), ...group("TERRAIN", 2), ...group("TAUX")],
      missions: 0,
      line: "Aujourd'hui : 1 action à valider, 2 pièces à regarder, 2 remontées à regarder.",
    },
    {
      what: "the nouns of a feminine trade pack",
      groups: [...group("A_FACTURER", 2)],
      missions: 1,
      line: "Aujourd'hui : 1 intervention, 2 interventions à facturer.",
      pack: "INTERVENTION" as const,
    },
  ])("$what", ({ groups, missions, line, pack }) => {
    expect(summaryLine(groups, missions, pack ?? "CHANTIER")).toBe(line);
  });
});
