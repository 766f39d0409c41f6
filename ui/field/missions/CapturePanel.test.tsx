// The capture panel on screen: a capture waits in the panel's own bar and may
// be cancelled there, leaving releases it, the reports given up offer their
// buttons, and the store's refusals and limits are said.
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { CAPTURE_VOLATILE_NOTICE, OUTBOX_FULL_MESSAGE } from "../../core/store";
import { type Harness, openHarness, waitingReport } from "../../core/store/outbox-harness.fake";
import { StoreFullError } from "../../core/store/store-errors";
import { CapturePanel } from "./CapturePanel";

afterEach(cleanup);

const CLOSED = "Ce chantier n'est plus ouvert.";
const photo = new Blob(["jpeg bytes"], { type: "image/jpeg" });

async function showPanel(options: { backing?: "idb" | "memory" } = {}) {
  const h: Harness = await openHarness(options);
  h.web.online = false; // nothing leaves during the test
  const frame = stubFrame({}, { session: h.session });
  const view = renderInFrame(
    <CapturePanel
      missionId="m-1"
      closedNotice={CLOSED}
      clockOffset={0}
      recording={null}
      preparePhoto={async () => ({ ok: true, photo, quality: 0.8, width: 1600 }) as never}
    />,
    frame,
  );
  return { h, view };
}

async function pickPhoto() {
  const picker = document.querySelector<HTMLInputElement>('input[type="file"][accept="image/*"]');
  if (!picker) throw new Error("no camera picker");
  await userEvent.upload(picker, new File(["raw"], "photo.jpg", { type: "image/jpeg" }));
}

const entries = (h: Harness) => h.session.store.outbox.list();

describe("the capture panel", () => {
  it("shows a capture for its five seconds in its own bar, and a cancel there removes it", async () => {
    const { h } = await showPanel();
    await pickPhoto();
    const bar = document.querySelector<HTMLElement>(".capture-panel__bar");
    if (!bar) throw new Error("no bar");
    await within(bar).findByText("Photo prête");
    expect((await entries(h)).map((e) => e.state)).toEqual(["PROGRAMME"]);
    await userEvent.click(within(bar).getByRole("button", { name: /^Annuler \(\d s\)$/ }));
    await waitFor(async () => expect(await entries(h)).toEqual([]));
    expect(within(bar).queryByText("Photo prête")).toBeNull();
  });

  it("releases what still waits when the view is left", async () => {
    const { h, view } = await showPanel();
    await pickPhoto();
    await screen.findByText("Photo prête");
    view.unmount();
    await waitFor(async () => expect((await entries(h)).map((e) => e.state)).toEqual(["A_ENVOYER"]));
  });

  it("lists the reports given up with their line, Supprimer, and Réessayer only after too many attempts", async () => {
    const h = await openHarness();
    h.web.online = false;
    await h.session.store.outbox.put(waitingReport("r-closed", 1, { state: "PAS_ENVOYE", problem: "FERMEE" }));
    await h.session.store.outbox.put(
      waitingReport("r-stuck", 2, { state: "PAS_ENVOYE", problem: "TOUJOURS_PAS_PARTI", kind: "VOCAL" }),
    );
    await h.session.store.outbox.put(waitingReport("r-other", 3, { state: "PAS_ENVOYE", missionId: "m-2" }));
    renderInFrame(
      <CapturePanel missionId="m-1" closedNotice={CLOSED} clockOffset={0} recording={null} />,
      stubFrame({}, { session: h.session }),
    );
    const closed = (await screen.findByText("Photo · Pas envoyé — ce chantier n'est plus ouvert")).closest("li");
    const stuck = screen.getByText("Vocal · Toujours pas parti : prévenez votre responsable").closest("li");
    if (!closed || !stuck) throw new Error("no given-up entries");
    expect(document.querySelectorAll(".capture-panel__given-up-entry")).toHaveLength(2);
    expect(
      within(closed)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["Supprimer"]);
    expect(
      within(stuck)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["Réessayer", "Supprimer"]);

    await userEvent.click(within(stuck).getByRole("button", { name: "Réessayer" }));
    await waitFor(async () =>
      expect((await h.session.store.outbox.list()).find((e) => e.id === "r-stuck")?.state).toBe("A_ENVOYER"),
    );
    await screen.findByText("En attente de réseau (1)");
    await userEvent.click(within(closed).getByRole("button", { name: "Supprimer" }));
    await waitFor(async () =>
      expect((await h.session.store.outbox.list()).map((e) => e.id).sort()).toEqual(["r-other", "r-stuck"]),
    );
  });

  it("says when the outbox is full, and nothing is scheduled", async () => {
    const { h } = await showPanel();
    vi.spyOn(h.session.store.outbox, "put").mockRejectedValueOnce(new StoreFullError("OUTBOX"));
    await pickPhoto();
    expect((await screen.findByRole("alert")).textContent).toBe(OUTBOX_FULL_MESSAGE);
    expect(screen.queryByText("Photo prête")).toBeNull();
  });

  it("warns when the device keeps nothing once closed, and not otherwise", async () => {
    await showPanel({ backing: "memory" });
    expect(screen.getByText(CAPTURE_VOLATILE_NOTICE)).toBeTruthy();
    cleanup();
    await showPanel();
    expect(screen.queryByText(CAPTURE_VOLATILE_NOTICE)).toBeNull();
  });

  it("keeps the voice button disabled when the device cannot record", async () => {
    await showPanel();
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Vocal" }).disabled).toBe(true);
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Photo" }).disabled).toBe(false);
  });
});
