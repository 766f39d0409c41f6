import { cleanup, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { owner } from "../../core/session/profiles.fixture";
import { OnboardingView } from "./OnboardingView";

afterEach(cleanup);

const state = (change: Record<string, unknown>) => ({
  completed: false,
  nextStep: "IDENTITY",
  identity: null,
  tradePack: null,
  taxes: null,
  hasAccountant: null,
  memoryImport: false,
  signature: null,
  ...change,
});

describe("the step controller", () => {
  it("shows Votre installation on a failure, and the service's step once it answers", async () => {
    const onboarding = vi
      .fn()
      .mockRejectedValueOnce(new ApiError(0, "RESEAU"))
      .mockResolvedValueOnce(state({ nextStep: "ACCOUNTANT" }));
    renderInFrame(<OnboardingView params={{ me: owner }} />, stubFrame({ onboarding }));
    expect(await screen.findByRole("heading", { name: "Votre installation" })).toBeTruthy();
    expect(screen.getByRole("alert").textContent).toBe(
      "Impossible de joindre Ardoxa. Vérifiez votre connexion internet.",
    );
    await userEvent.click(screen.getByRole("button", { name: "Réessayer" }));
    const title = await screen.findByRole("heading", { name: "Votre comptable" });
    expect(document.activeElement).toBe(title);
    expect(screen.getByText("Étape 4 sur 6")).toBeTruthy();
  });

  it("asks the service again after each step, and loads the home once the walk is done", async () => {
    const onboarding = vi
      .fn()
      .mockResolvedValueOnce(state({ nextStep: "ACCOUNTANT" }))
      .mockResolvedValueOnce(state({ completed: true, nextStep: null }));
    const saveAccountant = vi.fn(async () => undefined);
    const frame = stubFrame({ onboarding, saveAccountant });
    renderInFrame(<OnboardingView params={{ me: owner }} />, frame);
    await userEvent.click(await screen.findByRole("radio", { name: "Non" }));
    await userEvent.click(screen.getByRole("button", { name: "Continuer" }));
    await vi.waitFor(() => expect(frame.loadHome).toHaveBeenCalledOnce());
    expect(saveAccountant).toHaveBeenCalledWith({ hasAccountant: false });
    expect(onboarding).toHaveBeenCalledTimes(2);
    expect(frame.navigate).not.toHaveBeenCalled();
  });

  it("opens one step alone, without number for the taxes, and goes back to then", async () => {
    const onboarding = vi.fn(async () => state({ completed: true, nextStep: null }));
    const frame = stubFrame({ onboarding });
    // biome-ignore lint/suspicious/noThenProperty: the onboarding view names its follow-up "then"; never a function
    const params = { me: owner, only: "TAXES", then: "reglages" } as const;
    renderInFrame(<OnboardingView params={params} />, frame);
    expect(await screen.findByRole("heading", { name: "Vos taux" })).toBeTruthy();
    expect(screen.queryByText(/Étape/)).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Retour" }));
    expect(frame.goBack).toHaveBeenCalledWith("reglages");
    expect(frame.loadHome).not.toHaveBeenCalled();
  });
});
