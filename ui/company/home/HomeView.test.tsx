import { cleanup, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import type { HomeParams } from "../../core/frame/views";
import { owner } from "../../core/session/profiles.fixture";
import { HomeView } from "./HomeView";

afterEach(cleanup);

const SERVER_NOW = "2026-03-10T08:30:00.000Z";

function homeData(more: Record<string, unknown> = {}) {
  return {
    radarCandidates: [],
    agendaStale: null,
    conservation: [],
    hidden: [],
    briefing: true,
    missionsToday: 0,
    pendingActions: [],
    newRequestIds: [],
    serverNow: SERVER_NOW,
    nextBoundary: "2026-03-10T23:00:00.000Z",
    ...more,
  };
}

const confirmedOnboarding = {
  completed: true,
  taxes: { confirmedAt: "2026-01-02T10:00:00Z" },
  taxesStale: false,
  taxesIncomplete: false,
  signature: { source: "DRAWN" },
};

const missionCard = {
  family: "MISSION_DU_JOUR",
  subjects: ["mission:m1"],
  tone: "neutral",
  hideable: true,
  title: [{ kind: "text", text: "Chantier à 8 h 30 : Pose de la cuisine" }],
  text: "Hélène Bérard",
  action: { label: "Prévenir d'un retard", target: { screen: "prevenir", missionId: "m1" } },
  link: { label: "Voir le chantier", target: { screen: "mission", id: "m1" } },
};

function params(more: Partial<HomeParams> = {}): HomeParams {
  return { me: owner, onboarding: confirmedOnboarding, actionsToApprove: 0, home: homeData(), ...more };
}

const buttonNames = () => screen.getAllByRole("button").map((button) => button.textContent);

describe("the home with the sidebar", () => {
  it("says the points are hidden when every card is, and opens them", async () => {
    const frame = stubFrame({});
    const shown = params({
      onboarding: { ...confirmedOnboarding, signature: null },
      home: homeData({
        radarCandidates: [missionCard],
        hidden: [
          { family: "MISSION_DU_JOUR", subject: "mission:m1" },
          { family: "SIGNATURE", subject: "SIGNATURE" },
        ],
      }),
    });
    renderInFrame(<HomeView params={shown} />, frame, "shell");
    expect(screen.getByText("Vos points du jour sont masqués jusqu'à demain.")).toBeTruthy();
    expect(screen.queryByText("Tout est à jour.")).toBeNull();
    expect(screen.queryByRole("listitem")).toBeNull();
    expect(screen.getByText("Aujourd'hui : 2 points à regarder.")).toBeTruthy();
    await userEvent.setup().click(screen.getByRole("button", { name: "Voir mes points du jour" }));
    expect(frame.navigate).toHaveBeenCalledWith({
      name: "mes-points",
      params: { from: { name: "accueil", params: shown } },
    });
    // The sidebar leads to the screens: no company name, no exits.
    expect(screen.queryByText("Atelier Ana")).toBeNull();
    expect(screen.queryByRole("button", { name: "Mon équipe" })).toBeNull();
  });

  it("gives the calm summary when there is no card at all", async () => {
    const frame = stubFrame({});
    renderInFrame(<HomeView params={params()} />, frame, "shell");
    expect(screen.getByText("Rien à signaler aujourd'hui.")).toBeTruthy();
    expect(screen.getByText("Tout est à jour.")).toBeTruthy();
    expect(screen.getAllByRole("listitem").map((line) => line.textContent)).toEqual([
      "Aucune nouvelle demande de client.",
      "Aucune facture à reprendre.",
      "Rien n'attend votre accord.",
    ]);
    expect(screen.getByRole("heading", { name: "Pour continuer" })).toBeTruthy();
    expect(buttonNames()).toEqual(["Nouveau devis", "Dicter un devis", "Nouveau client"]);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Nouveau devis" }));
    expect(frame.newQuote).toHaveBeenCalled();
    await user.click(screen.getByRole("button", { name: "Nouveau client" }));
    expect(frame.navigate).toHaveBeenCalledWith({ name: "client-nouveau", params: {} });
  });

  it("words the calm lines by their counts", () => {
    renderInFrame(
      <HomeView
        params={params({ home: null, newRequests: 0, actionsToApprove: 0, refused: null, missingEmail: null })}
      />,
      stubFrame({}),
      "shell",
    );
    expect(screen.getByText("Tout est à jour.")).toBeTruthy();
    cleanup();
    // A reminder waiting for an e-mail makes a card; hidden, the summary is not calm.
    renderInFrame(
      <HomeView
        params={params({
          missingEmail: { count: 1, firstClientId: "c1" },
          home: homeData({ hidden: [{ family: "RELANCE_EMAIL", subject: "RELANCE_EMAIL" }] }),
        })}
      />,
      stubFrame({}),
      "shell",
    );
    expect(screen.getByText("Vos points du jour sont masqués jusqu'à demain.")).toBeTruthy();
  });
});

describe("the home offline", () => {
  it("from the cache: the time of its data, no card, and only the screens that work offline", () => {
    const offlineSince = Date.parse("2026-03-09T16:05:00Z");
    renderInFrame(
      <HomeView params={{ me: owner, offlineSince }} />,
      stubFrame({}, { offline: true, canDownload: true }),
      "column",
    );
    expect(screen.getByText("Hors connexion — dernières infos du 17:05")).toBeTruthy();
    expect(screen.getByText("Il faut du réseau pour les autres écrans.")).toBeTruthy();
    expect(screen.queryByRole("listitem", { name: /Chantier/ })).toBeNull();
    const enabled = screen
      .getAllByRole("button")
      .filter((button) => !(button as HTMLButtonElement).disabled)
      .map((button) => button.textContent);
    expect(enabled).toEqual(["Mes chantiers", "Mon planning", "Mes devis", "Me déconnecter"]);
    expect((screen.getByRole("searchbox") as HTMLInputElement).disabled).toBe(true);
  });

  it("with the device offline: the home's time, and no card though the data is there", () => {
    renderInFrame(
      <HomeView params={params({ home: homeData({ radarCandidates: [missionCard] }) })} />,
      stubFrame({}, { offline: true }),
      "column",
    );
    expect(screen.getByText("Hors connexion — dernières infos du 09:30")).toBeTruthy();
    expect(screen.queryByText("Chantier à 8 h 30 : Pose de la cuisine")).toBeNull();
    expect((screen.getByRole("button", { name: "Mon équipe" }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole("button", { name: "Mes devis" }) as HTMLButtonElement).disabled).toBe(false);
  });
});

describe("the home online, without the sidebar", () => {
  it("shows the summary, the first three points and the way to the others", async () => {
    const frame = stubFrame({});
    const shown = params({
      onboarding: { ...confirmedOnboarding, taxes: null, signature: null },
      budget: { state: "ALERTE", month: "2026-03", percentBp: 8500 },
      home: homeData({
        radarCandidates: [missionCard],
        missionsToday: 2,
        pendingActions: [
          { id: "a1", createdAt: "2026-03-07T08:00:00.000Z" },
          { id: "a2", createdAt: "2026-03-10T07:00:00.000Z" },
        ],
      }),
    });
    renderInFrame(<HomeView params={shown} />, frame, "column");
    expect(screen.getByRole("heading", { level: 1, name: "Bonjour Ana" })).toBeTruthy();
    expect(screen.getByText("Atelier Ana")).toBeTruthy();
    expect(
      screen.getByText("Aujourd'hui : 2 chantiers, 2 actions à valider, 4 autres points à regarder."),
    ).toBeTruthy();
    const points = screen.getAllByRole("heading", { level: 2 }).map((title) => title.textContent);
    expect(points).toEqual([
      "Chantier à 8 h 30 : Pose de la cuisine",
      "2 actions à valider, dont 1 depuis 3 jours",
      "Confirmer vos taux",
    ]);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Et 2 autres points" }));
    expect(frame.navigate).toHaveBeenCalledWith({
      name: "mes-points",
      params: { from: { name: "accueil", params: shown } },
    });

    await user.click(screen.getByRole("button", { name: "Prévenir d'un retard" }));
    expect(frame.openHomeTarget).toHaveBeenCalledWith(
      expect.objectContaining({ screen: "prevenir", missionId: "m1" }),
      expect.objectContaining({ me: owner }),
    );
    const actionsCard = screen.getAllByRole("listitem")[1] as HTMLElement;
    await user.click(within(actionsCard).getByRole("button", { name: "Masquer jusqu'à demain" }));
    expect(frame.hideHomeCard).toHaveBeenCalledWith({ family: "ACTIONS", subjects: ["action:a1", "action:a2"] });
  });

  it("offers the main screens in order, the figures for a micro-enterprise and the export when files can be saved", async () => {
    const frame = stubFrame(
      {},
      { micro: { chargesVat: false, mixed: false, sellsGoods: false, vatRates: [] }, canDownload: true },
    );
    renderInFrame(<HomeView params={params()} />, frame, "column");
    expect(buttonNames()).toEqual([
      "Chercher",
      "Mon équipe",
      "Mes chantiers",
      "Mon planning",
      "Demandes",
      "Mes devis",
      "Mes clients",
      "Mes factures",
      "Analyse d'activité",
      "Mes frais",
      "Mes chiffres",
      "Factures reçues",
      "Ma banque",
      "Mon catalogue",
      "Dossiers administratifs",
      "Signer un document",
      "Pour mon comptable",
      "Réglages",
      "Faire un retour",
      "Me déconnecter",
    ]);
    const user = userEvent.setup();
    await user.type(screen.getByRole("searchbox"), "  Bérard ");
    await user.click(screen.getByRole("button", { name: "Chercher" }));
    expect(frame.navigate).toHaveBeenCalledWith({ name: "recherche", params: { q: "Bérard" } });
    await user.click(screen.getByRole("button", { name: "Ma banque" }));
    expect(frame.navigate).toHaveBeenCalledWith({ name: "banque-dispo", params: {} });
    await user.click(screen.getByRole("button", { name: "Signer un document" }));
    expect(frame.navigate).toHaveBeenCalledWith({ name: "document-signer", params: { id: null, base: "latest" } });
    cleanup();
    renderInFrame(<HomeView params={params()} />, stubFrame({}, { canDownload: false }), "column");
    expect(screen.queryByRole("button", { name: "Mes chiffres" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Pour mon comptable" })).toBeNull();
  });

  it("dismisses the budget card with its month and state", async () => {
    const frame = stubFrame({});
    const budget = { state: "DEPASSE", month: "2026-03" };
    renderInFrame(<HomeView params={params({ budget })} />, frame, "column");
    expect(screen.getByText("Assistant : budget du mois atteint")).toBeTruthy();
    await userEvent.setup().click(screen.getByRole("button", { name: "Compris" }));
    expect(frame.dismissBudgetCard).toHaveBeenCalledWith(budget);
    expect(screen.queryByRole("button", { name: "Masquer jusqu'à demain" })).toBeNull();
  });

  it("has one main heading, the greeting, where the frame puts the focus when it opens", () => {
    renderInFrame(<HomeView params={params()} />, stubFrame({}), "column");
    const headings = screen.getAllByRole("heading", { level: 1 });
    expect(headings).toHaveLength(1);
    expect(headings[0]?.textContent).toMatch(/^Bonjour /);
  });
});
