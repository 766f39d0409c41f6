import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { ApiError } from "../api";
import { FakeDevice } from "../session/device-access.fake";
import { FrameRoot } from "./Frame";
import { fakeClient } from "./fake-client.fixture";
import { FrameController } from "./frame-controller";
import { view } from "./views";

afterEach(cleanup);

function mount(client = fakeClient()) {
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
  render(<FrameRoot controller={controller} settings={{ apiUrl: "http://127.0.0.1:3000", layout: "desktop" }} />);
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
});
