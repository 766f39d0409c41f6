import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { type DomainDeclaration, defineDomain } from "../frame/domain";
import { FrameRoot } from "../frame/Frame";
import { fakeClient } from "../frame/fake-client.fixture";
import { useFrame } from "../frame/frame-context";
import { FrameController } from "../frame/frame-controller";
import { FakeDevice } from "../session/device-access.fake";
import { fieldUser } from "../session/profiles.fixture";
import { signIn } from "../sign-in";
import { DesktopChrome } from "./DesktopChrome";

afterEach(cleanup);

function HomeStandIn() {
  const frame = useFrame();
  return (
    <button type="button" onClick={frame.openFeedback}>
      Donner mon avis
    </button>
  );
}

const home: DomainDeclaration = defineDomain({
  name: "home",
  views: ["accueil", "terrain"],
  screens: { accueil: HomeStandIn, terrain: () => <h1>Mes missions du jour</h1> },
});

function mount(client = fakeClient()) {
  const controller = new FrameController({
    client: client.api,
    device: new FakeDevice(),
    storage: { getItem: () => null, setItem: () => undefined, removeItem: () => undefined },
  });
  render(
    <FrameRoot
      controller={controller}
      settings={{ apiUrl: "http://127.0.0.1:3000", layout: "desktop" }}
      domains={[signIn, home]}
      chrome={DesktopChrome}
    />,
  );
  return controller;
}

const palette = () => screen.queryByRole("dialog", { name: "Rechercher ou aller à" });

describe("the desktop layout", () => {
  it.each([
    ["{Control>}k{/Control}", true],
    ["{Control>}K{/Control}", true],
    ["{Meta>}k{/Meta}", true],
    ["{Control>}{Alt>}k{/Alt}{/Control}", false],
    ["k", false],
    ["{Control>}j{/Control}", false],
  ])("%s opens the palette: %s", async (keys, opens) => {
    mount();
    await screen.findByRole("button", { name: "Donner mon avis" });
    expect(screen.getByRole("navigation", { name: "Navigation principale" })).toBeTruthy();
    await userEvent.setup().keyboard(keys);
    expect(palette() !== null).toBe(opens);
  });

  it("cancels the key's default action, and does nothing while the feedback dialog is open", async () => {
    mount();
    await screen.findByRole("button", { name: "Donner mon avis" });
    const press = () => {
      const event = new KeyboardEvent("keydown", { key: "k", ctrlKey: true, bubbles: true, cancelable: true });
      act(() => void document.body.dispatchEvent(event));
      return event.defaultPrevented;
    };
    expect(press()).toBe(true);
    expect(palette()).not.toBeNull();
    await userEvent.setup().keyboard("{Escape}");
    expect(palette()).toBeNull();

    await userEvent.setup().click(screen.getByRole("button", { name: "Donner mon avis" }));
    expect(screen.getByRole("dialog", { name: "Faire un retour" })).toBeTruthy();
    expect(press()).toBe(false);
    expect(palette()).toBeNull();
  });

  it("gives a field user neither the sidebar nor the shortcut", async () => {
    mount(fakeClient({ me: () => fieldUser }));
    expect(await screen.findByRole("heading", { name: "Mes missions du jour" })).toBeTruthy();
    expect(screen.queryByRole("navigation", { name: "Navigation principale" })).toBeNull();
    await userEvent.setup().keyboard("{Control>}k{/Control}");
    expect(palette()).toBeNull();
    expect(document.querySelector(".frame")?.getAttribute("data-layout")).toBe("column");
  });
});
