import { describe, expect, it } from "vitest";
import { type DeviceCardInput, deviceCards } from "./device-cards";
import type { TitlePart } from "./home-card";
import type { HomeRecord } from "./home-record";

/** The first item; the test fails when there is none. */
function firstOf<T>(list: readonly T[]): T {
  const [first] = list;
  if (first === undefined) throw new Error("nothing in the list");
  return first;
}

const NOW = Date.parse("2026-03-10T12:00:00Z");

function home(more: Partial<HomeRecord> = {}): HomeRecord {
  return {
    radarCandidates: [],
    agendaStale: null,
    conservation: [],
    hidden: [],
    briefing: true,
    missionsToday: 0,
    pendingActions: [],
    newRequestIds: [],
    serverNow: NOW,
    ...more,
  };
}

const confirmed = {
  taxes: { confirmedAt: "2026-01-02T10:00:00Z" },
  taxesStale: false,
  taxesIncomplete: false,
  signature: { source: "DRAWN" },
};

function micro(thresholds: unknown, declaration: unknown = null) {
  return { settings: { chargesVat: false }, today: "2026-03-10", thresholds, declaration };
}

const writtenTitle = (title: readonly TitlePart[]): string =>
  title
    .map((part) => (part.kind === "text" ? part.text : part.kind === "counted" ? `#${part.plural}` : `[${part.kind}]`))
    .join("");

interface DeviceCase {
  what: string;
  input: Partial<DeviceCardInput>;
  /** Each card: family, tone, hideable, title, text and the action's label and target screen. */
  cards: string[];
}

const cases: DeviceCase[] = [
  { what: "nothing known gives no card", input: {}, cards: [] },
  { what: "an onboarding all done gives no card", input: { onboarding: confirmed, home: home() }, cards: [] },
  {
    what: "VAT that must be charged, and exceeded last year",
    input: {
      micro: micro({
        chargesVat: false,
        gauges: [{ family: "TVA", level: "DEPASSE_MAJORE" }],
        lastYearExceeded: { family: "TVA", scope: "GLOBAL", level: "DEPASSE_BASE" },
      }),
    },
    cards: [
      "TVA_MAJOREE warning fixed | Vous devez facturer la TVA dès aujourd'hui | Votre chiffre d'affaires a dépassé la limite de la franchise de TVA. | Passer à « je facture la TVA » → taux",
      "TVA_AN_DERNIER pending hideable | Seuil de TVA dépassé l'an dernier | Vous facturez la TVA depuis le 1er janvier. | Passer à « je facture la TVA » → taux",
    ],
  },
  {
    what: "a VAT gauge near the limit with an estimate",
    input: {
      micro: micro({ chargesVat: false, gauges: [{ family: "TVA", level: "PROCHE", estimatedOn: "2026-10-05" }] }),
    },
    cards: [
      "SEUIL_TVA pending hideable | Seuil de TVA : dépassement estimé vers le 05/10/2026 | - | Voir mes seuils → chiffres",
    ],
  },
  {
    what: "a VAT gauge above the base limit; the micro-enterprise ceiling is not about VAT",
    input: {
      micro: micro({
        gauges: [
          { family: "MICRO", level: "DEPASSE_MAJORE" },
          { family: "TVA", level: "DEPASSE_BASE" },
        ],
      }),
    },
    cards: ["SEUIL_TVA pending hideable | Seuil de TVA dépassé cette année | - | Voir mes seuils → chiffres"],
  },
  {
    what: "pending actions of the home data, two of them old enough to show their age",
    input: {
      home: home({
        pendingActions: [
          { id: "a", createdAt: "2026-03-10T10:00:00Z" },
          { id: "b", createdAt: "2026-03-08T12:00:00Z" },
          { id: "c", createdAt: "2026-03-05T11:00:00Z" },
        ],
      }),
    },
    cards: ["ACTIONS pending hideable | #actions à valider[age] | Rien ne part sans votre accord. | Voir → actions"],
  },
  {
    what: "without home data, the count of actions waiting",
    input: { actionsToApprove: 2, newRequests: 3 },
    cards: [
      "ACTIONS pending hideable | #actions à valider | Rien ne part sans votre accord. | Voir → actions",
      "DEMANDES pending hideable | #nouvelles demandes | - | Voir → demandes",
    ],
  },
  {
    what: "with home data, its new requests and not the count",
    input: { newRequests: 3, actionsToApprove: 1, home: home({ newRequestIds: ["r1"] }) },
    cards: ["DEMANDES pending hideable | #nouvelles demandes | - | Voir → demandes"],
  },
  {
    what: "refused invoices, one card each",
    input: { refused: { labels: ["REFUSEE", "REJETEE"], firstId: "i1", ids: ["i1", "i2"] } },
    cards: [
      "FACTURES_REFUSEES warning hideable | 1 facture refusée par un client | Corrigez-la par un avoir et une nouvelle facture. | Voir → facture",
      "FACTURES_REFUSEES warning hideable | 1 facture rejetée par la plateforme | Corrigez-la par un avoir et une nouvelle facture. | Voir → facture",
    ],
  },
  {
    what: "reminders waiting for an e-mail",
    input: { missingEmail: { count: 2, firstClientId: "c1" } },
    cards: [
      "RELANCE_EMAIL pending hideable | 2 relances attendent l'email du client | Ajoutez son adresse : la relance sera préparée au prochain passage. | Compléter → relance-email",
    ],
  },
  {
    what: "one reminder waiting for an e-mail",
    input: { missingEmail: { count: 1, firstClientId: "c1" } },
    cards: [
      "RELANCE_EMAIL pending hideable | 1 relance attend l'email du client | Ajoutez son adresse : la relance sera préparée au prochain passage. | Compléter → relance-email",
    ],
  },
  ...[
    {
      reports: { state: "RYTHME_TVA" },
      card: "DECLARATION pending hideable | Précisez votre rythme de TVA | Vos déclarations attendent cette réponse. | Préciser → declarations",
    },
    {
      reports: { state: "BLOQUE", blockedBy: "REFUS_ADMINISTRATION" },
      card: "DECLARATION warning hideable | Une déclaration a été refusée par l'administration | Nous nous en occupons. Rien à faire de votre côté. | Voir → declarations",
    },
    {
      reports: { state: "BLOQUE", blockedBy: "EN_RETARD" },
      card: "DECLARATION warning hideable | Une déclaration est en retard | Nous nous en occupons. Rien à faire de votre côté. | Voir → declarations",
    },
    {
      reports: { state: "BLOQUE", blockedBy: "REFUS_PLATEFORME" },
      card: "DECLARATION warning hideable | Une déclaration n'est pas partie | Regardez ce qui bloque et réessayez. | Voir → declarations",
    },
  ].map(({ reports, card }) => ({
    what: `the declaration ${JSON.stringify(reports)}`,
    input: { reports },
    cards: [card],
  })),
  { what: "declarations up to date", input: { reports: { state: "A_JOUR" } }, cards: [] },
  {
    what: "supplier invoices and bank operations",
    input: { toReview: 1, toMatch: 3 },
    cards: [
      "RECUES pending hideable | #factures fournisseurs à regarder | - | Voir → recues",
      "VIREMENTS pending hideable | #virements à pointer | - | Voir → pointer",
    ],
  },
  {
    what: "rates never confirmed, and no signature",
    input: { onboarding: { taxes: null, taxesStale: false, taxesIncomplete: false, signature: null } },
    cards: [
      "TAUX pending hideable | Confirmer vos taux | Vos devis et vos cotisations ont besoin de taux confirmés par vous. | Confirmer mes taux → taux",
      "SIGNATURE pending hideable | Enregistrer votre signature | Vous pourrez signer vos devis en un clic. | Enregistrer → signature",
    ],
  },
  {
    what: "rates incomplete",
    input: { onboarding: { ...confirmed, taxesIncomplete: true } },
    cards: [
      "TAUX pending hideable | Complétez vos taux | Dites-nous à quel rythme vous déclarez à l'URSSAF : vos chiffres en ont besoin. | Compléter mes taux → taux",
    ],
  },
  {
    what: "rates stale and incomplete",
    input: { onboarding: { ...confirmed, taxesStale: true, taxesIncomplete: true } },
    cards: [
      "TAUX pending hideable | Vos taux ont changé, vérifiez-les | Vos devis et vos cotisations ont besoin de taux confirmés par vous. | Vérifier mes taux → taux",
    ],
  },
  {
    what: "a period to declare, due within 7 days",
    input: {
      micro: micro(null, {
        ended: true,
        declared: null,
        period: { start: "2026-02-01", end: "2026-02-28", dueOn: "2026-03-15" },
        figures: { caByActivity: [{ roundedEuros: 1200 }, { roundedEuros: 34 }] },
      }),
    },
    cards: [
      "URSSAF pending hideable | Déclaration URSSAF : [amount] à déclarer avant le 15/03/2026 | - | Voir → chiffres",
    ],
  },
  {
    what: "a period to declare later is neutral; a missing rate gives no card",
    input: {
      micro: micro(null, {
        ended: true,
        declared: null,
        period: { dueOn: "2026-04-30" },
        figures: { caByActivity: [{ roundedEuros: 10 }] },
      }),
    },
    cards: [
      "URSSAF neutral hideable | Déclaration URSSAF : [amount] à déclarer avant le 30/04/2026 | - | Voir → chiffres",
    ],
  },
  {
    what: "no figures to declare",
    input: {
      micro: micro(null, {
        ended: true,
        declared: null,
        period: { dueOn: "2026-03-15" },
        figures: { error: "TAUX_MANQUANT" },
      }),
    },
    cards: [],
  },
  {
    what: "the budget at 80 %",
    input: { budget: { state: "ALERTE", month: "2026-03" } },
    cards: [
      "BUDGET pending fixed | Assistant : 80 % du budget du mois utilisé | Factures, planning et remontées terrain continuent toujours. | Compris → dismiss",
    ],
  },
  {
    what: "the budget reached",
    input: { budget: { state: "DEPASSE", month: "2026-03" } },
    cards: [
      "BUDGET pending fixed | Assistant : budget du mois atteint | L'assistant reprendra le 1er. Factures, planning et remontées terrain continuent toujours. | Compris → dismiss",
    ],
  },
];

describe("the cards built on the device", () => {
  it.each(cases)("$what", ({ input, cards }) => {
    const built = deviceCards({ home: null, ...input });
    expect(
      built.map((card) =>
        [
          `${card.family} ${card.tone} ${card.hideable ? "hideable" : "fixed"}`,
          writtenTitle(card.title),
          card.text ?? "-",
          `${card.action.label} → ${"target" in card.action ? card.action.target.screen : "dismiss"}`,
        ].join(" | "),
      ),
    ).toEqual(cards);
  });

  it("gives the old actions their age in whole days from the service's time", () => {
    const card = firstOf(
      deviceCards({
        home: home({
          pendingActions: [
            { id: "a", createdAt: "2026-03-10T10:00:00Z" },
            { id: "b", createdAt: "2026-03-08T12:00:00Z" },
            { id: "c", createdAt: "2026-03-05T11:00:00Z" },
          ],
        }),
      }),
    );
    expect(card.subjects).toEqual(["action:a", "action:b", "action:c"]);
    expect(card.title[1]).toEqual({
      kind: "age",
      subjects: [
        { subject: "action:b", days: 2 },
        { subject: "action:c", days: 5 },
      ],
    });
  });

  it("sums the rounded euros of the period and writes them without cents", () => {
    const card = firstOf(
      deviceCards({
        home: null,
        micro: micro(null, {
          ended: true,
          declared: null,
          period: { dueOn: "2026-03-15" },
          figures: { caByActivity: [{ roundedEuros: 1200 }, { roundedEuros: 34 }] },
        }),
      }),
    );
    expect(card.title[1]).toEqual({ kind: "amount", cents: 123400, whole: true });
  });

  it("merges refused invoices by who refused them", () => {
    const byClients = deviceCards({
      home: null,
      refused: { labels: ["REFUSEE", "REFUSEE"], firstId: "a", ids: ["a", "b"] },
    });
    expect(firstOf(byClients).many?.title).toEqual([
      { kind: "counted", singular: "facture refusée par un client", plural: "factures refusées par des clients" },
    ]);
    const mixed = deviceCards({
      home: null,
      refused: { labels: ["REFUSEE", "REJETEE"], firstId: "a", ids: ["a", "b"] },
    });
    const second = firstOf(mixed.slice(1));
    expect(second.many?.title).toEqual([
      { kind: "counted", singular: "facture refusée ou rejetée", plural: "factures refusées ou rejetées" },
    ]);
    expect(second.action).toEqual({ label: "Voir", target: { screen: "facture", id: "b" } });
    expect(second.subjects).toEqual(["invoice:b"]);
  });
});
