import { act, cleanup, fireEvent, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { ReplyEditorView } from "./ReplyEditorView";
import { RequestLinkView } from "./RequestLinkView";
import { RequestsListView } from "./RequestsListView";
import { REFETCH_DELAY_MS, REFETCH_MAX, RequestView } from "./RequestView";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const record = (fields: Record<string, unknown> = {}) => ({
  id: "r1",
  source: "EMAIL",
  receivedAt: "2026-03-02T09:05:00.000Z",
  timeZone: "Europe/Paris",
  status: "A_TRAITER",
  readingState: "EN_COURS",
  light: null,
  attachmentsCount: 0,
  contact: { name: "Julie", email: null, phone: null, address: null },
  contactConfirmed: false,
  wanted: "Bonjour",
  formItems: [],
  wished: { kind: "ASAP", date: null },
  detail: null,
  quoteId: null,
  clientId: null,
  clientName: null,
  ...fields,
});

async function flush() {
  await act(async () => {
    await Promise.resolve();
  });
}

describe("the request's detail while the assistant reads", () => {
  it("fetches again 3 s after each change, at most 20 times, and stops after a failed fetch", async () => {
    vi.useFakeTimers();
    const request = vi.fn(async () => record());
    renderInFrame(
      <RequestView params={{ id: "r1" }} />,
      stubFrame({ openRequest: vi.fn(async () => record()), request }),
    );
    await flush();
    expect(screen.getByRole("status").textContent).toBe("Ardoxa lit la demande…");
    for (let i = 1; i <= REFETCH_MAX + 3; i += 1) {
      await act(async () => {
        vi.advanceTimersByTime(REFETCH_DELAY_MS);
      });
      await flush();
    }
    expect(request).toHaveBeenCalledTimes(REFETCH_MAX);

    cleanup();
    const failing = vi.fn(async () => Promise.reject(new ApiError(0, "RESEAU")));
    renderInFrame(
      <RequestView params={{ id: "r1" }} />,
      stubFrame({ openRequest: vi.fn(async () => record()), request: failing }),
    );
    await flush();
    for (let i = 0; i < 4; i += 1) {
      await act(async () => {
        vi.advanceTimersByTime(REFETCH_DELAY_MS);
      });
      await flush();
    }
    expect(failing).toHaveBeenCalledTimes(1);
  });

  it("stops once the request is read", async () => {
    vi.useFakeTimers();
    const request = vi.fn(async () => record({ readingState: "LUE", light: "ROUGE" }));
    renderInFrame(
      <RequestView params={{ id: "r1" }} />,
      stubFrame({ openRequest: vi.fn(async () => record()), request }),
    );
    await flush();
    for (let i = 0; i < 3; i += 1) {
      await act(async () => {
        vi.advanceTimersByTime(REFETCH_DELAY_MS);
      });
      await flush();
    }
    expect(request).toHaveBeenCalledTimes(1);
    expect(screen.getByText("À préciser")).toBeTruthy();
  });
});

describe("text from outside", () => {
  it("shows names, summaries, texts and links as plain text", async () => {
    const hostile = '<img src=x onerror=alert(1)> <a href="javascript:alert(1)">clic</a>';
    renderInFrame(
      <RequestView params={{ id: "r1" }} />,
      stubFrame({
        openRequest: vi.fn(async () =>
          record({
            readingState: "LUE",
            light: "ROUGE",
            contact: { name: hostile, email: null, phone: "06 <b>1</b>", address: "javascript:alert(1)" },
            wanted: hostile,
            detail: {
              reason: "VIDE",
              lines: [],
              missing: [],
              restockKnown: false,
              slot: null,
              staleAgenda: null,
              question: hostile,
            },
          }),
        ),
      }),
    );
    expect((await screen.findByRole("heading", { level: 1, name: hostile })).textContent).toBe(hostile);
    expect(document.querySelector("img")).toBeNull();
    expect(document.querySelector('a[href^="javascript"]')).toBeNull();
    expect(screen.getByText(`Question à poser au client : « ${hostile} »`)).toBeTruthy();
    expect(document.querySelector("a")?.getAttribute("href")).toBe("tel:061");

    cleanup();
    renderInFrame(
      <RequestsListView params={{}} />,
      stubFrame({
        requests: vi.fn(async () => ({
          requests: [
            {
              id: "r1",
              name: hostile,
              summary: hostile,
              status: "NOUVELLE",
              readingState: "LUE",
              light: "VERT",
              receivedAt: "2026-03-02T09:05:00.000Z",
              timeZone: "Europe/Paris",
            },
          ],
        })),
      }),
    );
    expect((await screen.findAllByText(hostile)).length).toBe(2);
    expect(document.querySelector("img")).toBeNull();
  });
});

describe("the list's paste mode", () => {
  it("keeps « Lire ce texte » disabled for spaces only", async () => {
    renderInFrame(<RequestsListView params={{}} />, stubFrame({ requests: vi.fn(async () => []) }));
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Coller un email" }));
    await user.type(screen.getByLabelText("Texte de l'email reçu"), "     ");
    expect(screen.getByRole("button", { name: "Lire ce texte" }).hasAttribute("disabled")).toBe(true);
  });
});

describe("the reply editor on a taken slot", () => {
  const draft = (date: string) => ({
    kind: "CRENEAU",
    to: "julie@exemple.fr",
    toName: "Julie",
    subject: `Créneau du ${date}`,
    text: `Texte du ${date}`,
    slot: { date, debut: "08:30", fin: "12:00", startsAt: `${date}T07:30:00.000Z`, endsAt: `${date}T11:00:00.000Z` },
  });

  it("takes the new draft and says so, or warns when none comes", async () => {
    const requestReply = vi.fn().mockResolvedValueOnce(draft("2025-04-01")).mockResolvedValueOnce(draft("2025-04-02"));
    const createRequestReply = vi.fn(async () => Promise.reject(new ApiError(409, "CRENEAU_PRIS")));
    renderInFrame(<ReplyEditorView params={{ id: "r1" }} />, stubFrame({ requestReply, createRequestReply }));
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Mettre à valider" }));
    expect(createRequestReply).toHaveBeenCalledWith("r1", {
      subject: "Créneau du 2025-04-01",
      text: "Texte du 2025-04-01",
      slotStartsAt: "2025-04-01T07:30:00.000Z",
    });
    expect(
      await screen.findByText(
        "Ce créneau vient d'être pris. Nouveau créneau proposé : mercredi 2 avril, de 8 h 30 à 12 h 00. Le texte a été réécrit, relisez-le.",
      ),
    ).toBeTruthy();
    expect((screen.getByLabelText("Objet") as HTMLInputElement).value).toBe("Créneau du 2025-04-02");

    cleanup();
    const failing = vi.fn().mockResolvedValueOnce(draft("2025-04-01")).mockRejectedValueOnce(new ApiError(0, "RESEAU"));
    renderInFrame(<ReplyEditorView params={{ id: "r1" }} />, stubFrame({ requestReply: failing, createRequestReply }));
    await user.click(await screen.findByRole("button", { name: "Mettre à valider" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Ce créneau vient d'être pris.");
  });

  it("refuses a blank subject without sending", async () => {
    const createRequestReply = vi.fn();
    renderInFrame(
      <ReplyEditorView params={{ id: "r1", initial: draft("2025-04-01"), notice: "Nouveau créneau proposé." }} />,
      stubFrame({ createRequestReply }),
    );
    expect(screen.getByRole("status").textContent).toBe("Nouveau créneau proposé.");
    fireEvent.change(screen.getByLabelText("Objet"), { target: { value: "  " } });
    await userEvent.setup().click(screen.getByRole("button", { name: "Mettre à valider" }));
    expect(screen.getByRole("alert").textContent).toBe("L'objet et le texte ne peuvent pas être vides.");
    expect(createRequestReply).not.toHaveBeenCalled();
  });
});

describe("the link view", () => {
  it("on IDENTITE_MANQUANTE says why and leads to the company identity", async () => {
    const frame = stubFrame({
      requestLink: vi.fn(async () => ({ url: null, active: false, available: true })),
      renewRequestLink: vi.fn(async () => Promise.reject(new ApiError(409, "IDENTITE_MANQUANTE"))),
    });
    renderInFrame(<RequestLinkView params={{}} />, frame);
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Activer mon lien" }));
    expect((await screen.findByRole("alert")).textContent).toBe(
      "Complétez d'abord la raison sociale et le SIRET de votre entreprise : ils apparaissent sur la page de votre lien.",
    );
    expect(screen.queryByRole("button", { name: "Activer mon lien" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Copier le lien" })).toBeNull();
    await user.click(screen.getByRole("button", { name: "Compléter mon entreprise" }));
    expect(frame.navigate).toHaveBeenCalledWith(
      expect.objectContaining({
        name: "parcours",
        // biome-ignore lint/suspicious/noThenProperty: the onboarding view's own parameter
        params: expect.objectContaining({ only: "IDENTITY", then: "lien-demande" }),
      }),
    );
  });

  it("shows the link itself when the clipboard refuses", async () => {
    const url = "http://127.0.0.1:3000/demande/abc";
    Object.defineProperty(navigator, "clipboard", {
      configurable: true,
      value: { writeText: vi.fn(async () => Promise.reject(new Error("refusé"))) },
    });
    renderInFrame(
      <RequestLinkView params={{}} />,
      stubFrame({ requestLink: vi.fn(async () => ({ url, active: true, available: true })) }),
    );
    fireEvent.click(await screen.findByRole("button", { name: "Copier le lien" }));
    expect((await screen.findByRole("status")).textContent).toBe(url);
  });
});
