import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../api";
import { FeedbackDialog } from "./FeedbackDialog";

afterEach(cleanup);

function open(sendFeedback: (body: unknown) => Promise<unknown>, onClose = vi.fn()) {
  const opener = document.createElement("button");
  opener.textContent = "Faire un retour";
  document.body.append(opener);
  opener.focus();
  const view = render(
    <FeedbackDialog client={{ sendFeedback }} screen="devis-signe" appVersion="" onClose={onClose} />,
  );
  return { opener, onClose, view };
}

const sendButton = () => screen.getByRole<HTMLButtonElement>("button", { name: /Envoyer|Envoi…/ });

describe("feedback dialog", () => {
  it("sends the trimmed message with the screen, the version and the platform", async () => {
    const sendFeedback = vi.fn(async () => ({}));
    open(sendFeedback);
    const user = userEvent.setup();
    const message = screen.getByLabelText("Votre message");
    await user.type(message, "  ab ");
    expect(sendButton().disabled).toBe(true);
    await user.type(message, "c");
    expect(sendButton().disabled).toBe(false);
    await user.click(screen.getByRole("radio", { name: "Proposer une amélioration" }));
    expect(message.getAttribute("placeholder")).toBe("Qu'est-ce qui vous simplifierait la vie ?");
    await user.click(sendButton());
    expect(sendFeedback).toHaveBeenCalledWith({
      kind: "AMELIORATION",
      message: "ab c",
      screen: "devis-signe",
      appVersion: "dev",
      platform: "Web",
    });
    expect(await screen.findByText("Merci, votre retour a bien été envoyé.")).toBeTruthy();
  });

  it.each([
    [429, "Vous avez déjà envoyé plusieurs retours. Réessayez plus tard."],
    [503, "Les retours ne sont pas encore ouverts."],
    [500, "Le retour n'est pas parti. Réessayez dans un instant."],
    [0, "Le retour n'est pas parti. Réessayez dans un instant."],
  ])("a %i answer reads its own text", async (status, text) => {
    open(async () => Promise.reject(new ApiError(status, "X")));
    const user = userEvent.setup();
    await user.type(screen.getByLabelText("Votre message"), "Rien ne marche");
    await user.click(sendButton());
    expect((await screen.findByRole("alert")).textContent).toBe(text);
  });

  it("keeps focus inside, cannot be closed while sending, and gives focus back on close", async () => {
    let answer: () => void = () => undefined;
    const { opener, onClose, view } = open(() => new Promise((resolve) => (answer = () => resolve({}))));
    expect(document.activeElement).toBe(screen.getByRole("radio", { name: "Signaler un souci" }));
    const user = userEvent.setup();
    await user.type(screen.getByLabelText("Votre message"), "Un souci");
    await user.click(sendButton());
    expect(sendButton().textContent).toBe("Envoi…");
    fireEvent.keyDown(screen.getByRole("dialog"), { key: "Escape" });
    expect(onClose).not.toHaveBeenCalled();
    answer();
    await screen.findByText("Merci, votre retour a bien été envoyé.");
    // The form that held the focus is gone: it moves to "Fermer".
    const close = screen.getByRole("button", { name: "Fermer" });
    expect(document.activeElement).toBe(close);
    // Tab from the last control comes back to the first one.
    await user.tab();
    expect(document.activeElement).toBe(close);
    // Focus that escapes the dialog is pulled back.
    opener.focus();
    expect(screen.getByRole("dialog").contains(document.activeElement)).toBe(true);
    fireEvent.keyDown(document.activeElement as Element, { key: "Escape" });
    expect(onClose).toHaveBeenCalledOnce();
    view.unmount();
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });

  it("closes on a press outside the dialog", () => {
    const { onClose } = open(async () => ({}));
    const backdrop = screen.getByRole("dialog").parentElement as HTMLElement;
    fireEvent.mouseDown(screen.getByRole("dialog"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(backdrop);
    expect(onClose).toHaveBeenCalledOnce();
  });
});
