import { cleanup, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { type ScheduledActionsApi, ScheduledActionsBar, ScheduledActionsProvider } from "../../core/scheduled";
import { ReviewView } from "./ReviewView";

afterEach(cleanup);

const deposit = {
  id: "a1",
  kind: "DEPOT_EMAIL",
  payload: {
    to: "jean@exemple.fr",
    toName: "Jean Dupont",
    subject: "Vos pièces",
    text: "Bonjour,\nDéposez vos pièces ici : [lien du dossier]\n<b>Merci</b>",
    variant: "LIEN",
  },
  payloadSha256: "a".repeat(64),
  status: "PENDING_APPROVAL",
  executeAt: null,
  outcome: null,
  createdAt: "2026-03-01T10:00:00.000Z",
  linkUrl: "https://depot.test/l/1",
};

function renderReview(client: Record<string, unknown>) {
  const guarded = vi.fn();
  const frame = stubFrame(client, {
    guard: () => ({
      stale: false,
      go: (target) => {
        guarded(target);
        return true;
      },
    }),
  });
  const api = { cancelAction: vi.fn(), rejectAction: vi.fn() } as unknown as ScheduledActionsApi;
  renderInFrame(
    <ScheduledActionsProvider api={api} showToast={vi.fn()} bumpRefresh={vi.fn()}>
      <ReviewView params={{ id: "a1" }} />
      <ScheduledActionsBar />
    </ScheduledActionsProvider>,
    frame,
  );
  return { frame, guarded };
}

describe("the review of a prepared action", () => {
  it("shows the text as text with the link in place of its marker, and approves with the digest read", async () => {
    const approveAction = vi.fn(async () => ({}));
    const { frame } = renderReview({ action: vi.fn(async () => deposit), approveAction });
    expect(await screen.findByText("Jean Dupont — jean@exemple.fr")).toBeTruthy();
    const text = document.querySelector(".review__text");
    expect(text?.textContent).toBe("Bonjour,\nDéposez vos pièces ici : https://depot.test/l/1\n<b>Merci</b>");
    expect(text?.querySelector("b")).toBeNull();
    await userEvent.setup().click(screen.getByRole("button", { name: "Valider et envoyer" }));
    expect(approveAction).toHaveBeenCalledWith("a1", { payloadSha256: "a".repeat(64) });
    expect(frame.navigate).toHaveBeenCalledWith({ name: "actions", params: {} });
    expect(await screen.findByText("Envoi programmé")).toBeTruthy();
  });

  it("offers neither approval nor adjustment once the deposit link is no longer valid", async () => {
    renderReview({ action: vi.fn(async () => ({ ...deposit, linkUrl: null })) });
    expect(
      await screen.findByText("Ce lien n'est plus valable : créez un nouveau lien depuis le dossier."),
    ).toBeTruthy();
    expect(screen.getAllByRole("button").map((button) => button.textContent)).toEqual(["Ignorer", "Retour"]);
    expect(document.querySelector(".review__text")?.textContent).toContain("[lien du dossier]");
  });

  it("reads the action again when its text changed meanwhile", async () => {
    const action = vi
      .fn()
      .mockResolvedValueOnce({ ...deposit, kind: "EMAIL", payload: { ...deposit.payload, text: "Ancien texte" } })
      .mockResolvedValueOnce({
        ...deposit,
        kind: "EMAIL",
        payloadSha256: "b".repeat(64),
        payload: { ...deposit.payload, text: "Nouveau texte" },
      });
    const approveAction = vi
      .fn()
      .mockRejectedValueOnce(new ApiError(409, "CONTENU_MODIFIE"))
      .mockRejectedValueOnce(new ApiError(409, "DEJA_TRAITEE"));
    renderReview({ action, approveAction });
    expect(await screen.findByText("Ancien texte")).toBeTruthy();
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Valider et envoyer" }));
    expect(await screen.findByText("Ce texte a changé, relisez-le.")).toBeTruthy();
    expect(await screen.findByText("Nouveau texte")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Valider et envoyer" }));
    expect(approveAction).toHaveBeenLastCalledWith("a1", { payloadSha256: "b".repeat(64) });
    expect(await screen.findByText("Cette action a déjà été traitée.")).toBeTruthy();
  });

  it("replaces the approval of a reply whose slot was taken by the next slot", async () => {
    const reply = {
      ...deposit,
      kind: "REQUEST_REPLY",
      payload: { ...deposit.payload, requestId: "r1", slot: { date: "2026-03-02", debut: "09:00", fin: "10:30" } },
    };
    const requestReplyNext = vi.fn(async () => ({
      slot: { date: "2026-03-03", debut: "14:00", fin: "15:00" },
      reply: { subject: "Votre demande", text: "Nouveau créneau" },
    }));
    const { guarded } = renderReview({
      action: vi.fn(async () => reply),
      approveAction: vi.fn(async () => Promise.reject(new ApiError(409, "CRENEAU_PRIS"))),
      requestReplyNext,
    });
    expect(await screen.findByText("Créneau proposé :")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Ajuster" })).toBeNull();
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Valider et envoyer" }));
    expect(await screen.findByText("Ce créneau vient d'être pris.")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Proposer le créneau suivant" }));
    expect(requestReplyNext).toHaveBeenCalledWith("r1", { actionId: "a1" });
    expect(guarded).toHaveBeenCalledWith({
      name: "reponse-demande",
      params: {
        id: "r1",
        initial: { subject: "Votre demande", text: "Nouveau créneau" },
        notice: "Nouveau créneau proposé : mardi 3 mars, de 14 h 00 à 15 h 00. Relisez le texte.",
      },
    });
  });
});
