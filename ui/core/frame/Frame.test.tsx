import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { ApiError } from "../api";
import { FakeDevice } from "../session/device-access.fake";
import { signIn } from "../sign-in";
import { type DomainDeclaration, defineDomain } from "./domain";
import { FrameRoot } from "./Frame";
import { fakeClient } from "./fake-client.fixture";
import { useFrame } from "./frame-context";
import { FrameController } from "./frame-controller";
import { view } from "./views";

afterEach(cleanup);

function HomeStandIn() {
  const frame = useFrame();
  return (
    <section>
      <h1>Bonjour Ana</h1>
      <button type="button" onClick={frame.openFeedback}>
        Faire un retour
      </button>
    </section>
  );
}

/** A view that names its first field as the place of the focus. */
function SearchStandIn() {
  return (
    <section>
      <h1>Recherche</h1>
      <input aria-label="Chercher" data-view-focus />
      <button type="button">Autre</button>
    </section>
  );
}

/** A home given by a lazily loaded domain, whose first load fails when asked to. */
function homeDomain(failFirst = false): DomainDeclaration {
  let attempts = 0;
  return defineDomain({
    name: "home",
    views: ["accueil"],
    load: async () => {
      attempts += 1;
      if (failFirst && attempts === 1) throw new TypeError("Failed to fetch dynamically imported module");
      return { accueil: HomeStandIn };
    },
  });
}

function mount(client = fakeClient(), domains: readonly DomainDeclaration[] = [signIn, homeDomain()]) {
  const storage = new Map<string, string>();
  const controller = new FrameController({
    client: client.api,
    device: new FakeDevice(),
    storage: {
      getItem: (k) => storage.get(k) ?? null,
      setItem: (k, v) => void storage.set(k, v),
      removeItem: (k) => void storage.delete(k),
    },
  });
  render(
    <FrameRoot
      controller={controller}
      settings={{ apiUrl: "http://127.0.0.1:3000", layout: "desktop" }}
      domains={domains}
    />,
  );
  return { controller, client };
}

const frameElement = () => document.querySelector(".frame");

describe("the frame", () => {
  it("shows sign-in in the entry layout without a session", async () => {
    const client = fakeClient();
    client.token = null;
    mount(client);
    expect(await screen.findByRole("heading", { name: "Me connecter" })).toBeTruthy();
    expect(frameElement()?.getAttribute("data-layout")).toBe("entry");
  });

  it("lands on the home, opens placeholder pages with their Retour, and shows toasts in the bar", async () => {
    const { controller } = mount();
    expect(await screen.findByRole("heading", { name: "Bonjour Ana" })).toBeTruthy();
    act(() => controller.navigate(view("mission", { id: "m1" })));
    expect(screen.getByRole("heading", { name: "Chantier" })).toBeTruthy();
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Retour" }));
    expect(frameElement()?.getAttribute("data-view")).toBe("missions");
    expect(screen.getByRole("heading", { name: "Mes chantiers" })).toBeTruthy();
    act(() => controller.toastFailure(new ApiError(0, "RESEAU")));
    expect(screen.getByText("Impossible de joindre Ardoxa. Vérifiez votre connexion internet.").className).toContain(
      "--info",
    );
  });

  it("opens the feedback dialog from the home with the current screen", async () => {
    const sent: unknown[] = [];
    mount(fakeClient({ sendFeedback: (body) => void sent.push(body) }));
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Faire un retour" }));
    await user.type(screen.getByLabelText("Votre message"), "Tout va bien");
    await user.click(screen.getByRole("button", { name: "Envoyer" }));
    expect(await screen.findByText("Merci, votre retour a bien été envoyé.")).toBeTruthy();
    expect(sent).toEqual([
      { kind: "SOUCI", message: "Tout va bien", screen: "accueil", appVersion: "dev", platform: "Web" },
    ]);
    await user.click(screen.getByRole("button", { name: "Fermer" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("shows a retry page when a domain's code cannot be loaded, and the view once it can", async () => {
    mount(fakeClient(), [signIn, homeDomain(true)]);
    expect(await screen.findByText("Une erreur est survenue. Réessayez.")).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Bonjour Ana" })).toBeTruthy();
    await userEvent.setup().click(screen.getByRole("button", { name: "Réessayer" }));
    expect(await screen.findByRole("button", { name: "Faire un retour" })).toBeTruthy();
    expect(screen.queryByText("Une erreur est survenue. Réessayez.")).toBeNull();
  });
});

describe("focus after navigation", () => {
  const focused = () => document.activeElement as HTMLElement;

  it("lands on each view's main heading, never the body, also when the view's code loads first", async () => {
    const { controller } = mount();
    const hello = await screen.findByRole("heading", { name: "Bonjour Ana" });
    await waitFor(() => expect(focused()).toBe(hello));
    expect(hello.tabIndex).toBe(-1);
    act(() => controller.navigate(view("mission", { id: "m1" })));
    expect(focused()).toBe(screen.getByRole("heading", { name: "Chantier" }));
    await userEvent.setup().click(screen.getByRole("button", { name: "Retour" }));
    expect(focused()).toBe(screen.getByRole("heading", { name: "Mes chantiers" }));
  });

  it("lands on the element a view marks, and a patch in place moves nothing", async () => {
    const search = defineDomain({ name: "search", views: ["recherche"], screens: { recherche: SearchStandIn } });
    const { controller } = mount(fakeClient(), [signIn, homeDomain(), search]);
    await screen.findByRole("heading", { name: "Bonjour Ana" });
    act(() => controller.navigate(view("recherche", { q: "dupont" })));
    expect(focused()).toBe(screen.getByLabelText("Chercher"));
    screen.getByRole("button", { name: "Autre" }).focus();
    act(() => controller.patchView((current) => ({ ...current })));
    expect(focused()).toBe(screen.getByRole("button", { name: "Autre" }));
  });

  it("coming back to the view record left, lands on the control it was left from", async () => {
    const { controller } = mount();
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Faire un retour" }));
    // The feedback dialog gives the focus back to what opened it.
    fireEvent.keyDown(screen.getByRole("dialog"), { key: "Escape" });
    expect(focused()).toBe(screen.getByRole("button", { name: "Faire un retour" }));

    const home = controller.getState().nav.view;
    act(() => controller.navigate(view("deconnexion", { pending: 1, back: home })));
    expect(focused()).toBe(screen.getByRole("button", { name: "Rester" }));
    await user.keyboard("{Escape}");
    expect(frameElement()?.getAttribute("data-view")).toBe("accueil");
    expect(focused()).toBe(screen.getByRole("button", { name: "Faire un retour" }));
  });

  it("coming back to the view record left from a control outside the views, lands on that control", async () => {
    const { controller } = mount();
    await screen.findByRole("heading", { name: "Bonjour Ana" });
    // A control of the frame around the views, as the sidebar's entries are.
    const outside = document.createElement("button");
    outside.textContent = "Me déconnecter";
    document.body.append(outside);
    outside.focus();
    const home = controller.getState().nav.view;
    act(() => controller.navigate(view("deconnexion", { pending: 1, back: home })));
    expect(focused()).toBe(screen.getByRole("button", { name: "Rester" }));
    await userEvent.setup().keyboard("{Escape}");
    expect(frameElement()?.getAttribute("data-view")).toBe("accueil");
    expect(focused()).toBe(outside);
    outside.remove();
  });
});
