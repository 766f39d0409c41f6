import { cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactElement } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../api";
import { renderInFrame, stubFrame } from "../frame/frame-services.fixture";
import { view } from "../frame/views";
import { PairingView } from "./PairingView";
import { SignInView } from "./SignInView";
import { SignOutView } from "./SignOutView";
import { SignUpView } from "./SignUpView";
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

  it("moves the focus to the code once it is asked for, and back to the address for a new code", async () => {
    const client = { requestCode: vi.fn(async () => undefined) };
    renderInFrame(<SignInView params={{}} />, stubFrame(client));
    const user = userEvent.setup();
    await user.type(screen.getByLabelText("Votre email"), "ana@example.fr{Enter}");
    const code = await screen.findByLabelText("Code reçu par email");
    await waitFor(() => expect(document.activeElement).toBe(code));
    await user.click(screen.getByRole("button", { name: "Recevoir un nouveau code" }));
    expect(document.activeElement).toBe(screen.getByLabelText("Votre email"));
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

describe("the session forms check their fields before sending", () => {
  type Case = [string, () => ReactElement, Record<string, string>, string, string, string];
  it.each<Case>([
    ["sign-in, no address", () => <SignInView params={{}} />, {}, "Votre email", "valeur requise", "requestCode"],
    [
      "sign-in, an address without its domain",
      () => <SignInView params={{}} />,
      { "Votre email": "ana@" },
      "Votre email",
      "adresse email invalide",
      "requestCode",
    ],
    [
      "sign-in, a code of letters",
      () => <SignInView params={{ email: "ana@example.fr", codeSent: true }} />,
      { "Code reçu par email": "12ab56" },
      "Code reçu par email",
      "format invalide",
      "verifyCode",
    ],
    [
      "sign-up, no company name",
      () => <SignUpView />,
      { "Votre prénom": "Lucie", "Votre email": "lucie@example.fr" },
      "Nom de votre entreprise",
      "valeur requise",
      "signup",
    ],
    ["pairing, no code", () => <PairingView />, { "Code d'accès": "  " }, "Code d'accès", "valeur requise", "pair"],
  ])("%s: the message sits next to the field, which takes the focus; nothing is sent", async (...test) => {
    const [, ui, typed, label, message, operation] = test;
    const client = { [operation]: vi.fn(async () => undefined) };
    renderInFrame(ui(), stubFrame(client));
    const user = userEvent.setup();
    for (const [field, text] of Object.entries(typed)) await user.type(screen.getByLabelText(field), text);
    const form = document.querySelector("form") as HTMLFormElement;
    expect(form.noValidate).toBe(true);
    fireEvent.submit(form);

    const field = screen.getByLabelText(label);
    expect(field.getAttribute("aria-invalid")).toBe("true");
    const describedBy = field.getAttribute("aria-describedby") ?? "";
    expect(document.getElementById(describedBy)?.textContent).toBe(message);
    expect(document.activeElement).toBe(field);
    expect(client[operation]).not.toHaveBeenCalled();
    // Typing again takes the message away until the next try.
    await user.type(field, "x");
    expect(screen.queryByText(message)).toBeNull();
  });
});

describe("sign-out confirmation", () => {
  it.each([
    [1, "1 envoi pas encore parti. Si vous vous déconnectez, ils seront perdus."],
    [3, "3 envois pas encore partis. Si vous vous déconnectez, ils seront perdus."],
  ])("counts %i unsent item(s)", (count, text) => {
    expect(unsentWorkText(count)).toBe(text);
  });

  it("is a dialog: focus on Rester, Tab stays inside, Escape stays", async () => {
    const back = view("planning");
    const frame = stubFrame({});
    renderInFrame(<SignOutView params={{ pending: 1, back }} />, frame);
    const dialog = screen.getByRole("alertdialog", { name: "Me déconnecter ?" });
    expect(dialog.getAttribute("aria-modal")).toBe("true");
    const stay = screen.getByRole("button", { name: "Rester" });
    expect(document.activeElement).toBe(stay);
    const user = userEvent.setup();
    await user.tab();
    await user.tab();
    expect(document.activeElement).toBe(stay);
    await user.keyboard("{Escape}");
    expect(frame.navigate).toHaveBeenCalledWith(back);
    expect(frame.signOutNow).not.toHaveBeenCalled();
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
