import { cleanup, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../api";
import { renderInFrame, stubFrame } from "../frame/frame-services.fixture";
import { view } from "../frame/views";
import { SignInView } from "./SignInView";
import { SignOutView } from "./SignOutView";
import { unsentWorkText } from "./sign-in-texts";

afterEach(cleanup);

const button = (name: string) => screen.getByRole<HTMLButtonElement>("button", { name });

describe("sign-in", () => {
  it("asks for the code, then signs in and loads the home", async () => {
    let answerCode: () => void = () => undefined;
    const client = {
      requestCode: vi.fn(() => new Promise<void>((resolve) => (answerCode = resolve))),
      verifyCode: vi.fn(async () => undefined),
    };
    const frame = stubFrame(client);
    renderInFrame(<SignInView params={{}} />, frame);
    const user = userEvent.setup();
    await user.type(screen.getByLabelText("Votre email"), "ana@example.fr");
    await user.click(screen.getByRole("button", { name: "Recevoir mon code" }));
    // Disabled while the request is in flight.
    expect(button("Recevoir mon code").disabled).toBe(true);
    answerCode();
    expect(await screen.findByText("Si un compte existe pour cet email, un code vient d'être envoyé.")).toBeTruthy();
    expect(client.requestCode).toHaveBeenCalledWith({ email: "ana@example.fr" });
    await user.type(screen.getByLabelText("Code reçu par email"), "123456");
    await user.click(screen.getByRole("button", { name: "Me connecter" }));
    await waitFor(() => expect(frame.loadHome).toHaveBeenCalledOnce());
    expect(client.verifyCode).toHaveBeenCalledWith({ email: "ana@example.fr", code: "123456" });
  });

  it("starts in the code step from sign-up, shows a refused code, and keeps it when going back", async () => {
    const client = { verifyCode: vi.fn(async () => Promise.reject(new ApiError(401, "CODE_INVALIDE"))) };
    const frame = stubFrame(client);
    renderInFrame(<SignInView params={{ email: "ana@example.fr", codeSent: true }} />, frame);
    const user = userEvent.setup();
    expect(screen.getByLabelText<HTMLInputElement>("Votre email").value).toBe("ana@example.fr");
    await user.type(screen.getByLabelText("Code reçu par email"), "999999");
    await user.click(screen.getByRole("button", { name: "Me connecter" }));
    expect((await screen.findByRole("alert")).textContent).toBe(
      "Le code n'est pas bon ou a expiré. Demandez-en un nouveau.",
    );
    expect(frame.loadHome).not.toHaveBeenCalled();
    await user.click(screen.getByRole("button", { name: "Recevoir un nouveau code" }));
    expect(screen.queryByLabelText("Code reçu par email")).toBeNull();
    expect(screen.getByRole("button", { name: "Recevoir mon code" })).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Recevoir mon code" }));
  });

  it("leads to sign-up and pairing", async () => {
    const frame = stubFrame({});
    renderInFrame(<SignInView params={{}} />, frame);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Créer mon compte" }));
    await user.click(screen.getByRole("button", { name: "Je suis salarié : j'ai un code d'accès" }));
    expect(frame.navigate).toHaveBeenNthCalledWith(1, view("inscription"));
    expect(frame.navigate).toHaveBeenNthCalledWith(2, view("code-acces"));
  });
});

describe("sign-out confirmation", () => {
  it.each([
    [1, "1 envoi pas encore parti. Si vous vous déconnectez, ils seront perdus."],
    [3, "3 envois pas encore partis. Si vous vous déconnectez, ils seront perdus."],
  ])("counts %i unsent item(s)", (count, text) => {
    expect(unsentWorkText(count)).toBe(text);
  });

  it("stays on the view the user came from, or signs out anyway", async () => {
    const back = view("planning");
    const frame = stubFrame({});
    renderInFrame(<SignOutView params={{ pending: 2, back }} />, frame);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Rester" }));
    expect(frame.navigate).toHaveBeenCalledWith(back);
    await user.click(screen.getByRole("button", { name: "Me déconnecter quand même" }));
    expect(frame.signOutNow).toHaveBeenCalledOnce();
  });
});
