// The mission views on screen where the frame decides: the owner's mission
// offers the capture panel only where files cannot be saved, and a field
// worker's single mission opens by itself only when the list opens at start.
import { cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { takeGuard } from "../../core/frame/stale-guard";
import type { ViewRecord } from "../../core/frame/views";
import { fieldUser } from "../../core/session/profiles.fixture";
import { openHarness } from "../../core/store/outbox-harness.fake";
import { FieldListView } from "./FieldListView";
import { MissionView } from "./MissionView";

afterEach(cleanup);

const mission = (status: string) => ({
  id: "m-1",
  title: "Pose de la cuisine",
  status,
  assignees: [{ id: "f1", name: "Léo" }],
  reportCount: 0,
  toReview: false,
});

describe("the owner's mission", () => {
  it.each([
    { canDownload: false, status: "A_FAIRE", panel: true },
    { canDownload: true, status: "A_FAIRE", panel: false },
    { canDownload: false, status: "TERMINEE", panel: false },
  ])("with downloads $canDownload and status $status shows the capture panel: $panel", async (c) => {
    const h = await openHarness();
    h.web.online = false;
    const frame = stubFrame(
      { mission: vi.fn(async () => mission(c.status)), quote: vi.fn(async () => ({ status: "BROUILLON" })) },
      { session: h.session, canDownload: c.canDownload, tradePack: "CHANTIER" },
    );
    renderInFrame(<MissionView params={{ id: "m-1" }} />, frame);
    await screen.findByRole("heading", { level: 1, name: "Pose de la cuisine" });
    expect(screen.queryAllByRole("button", { name: "Photo" })).toHaveLength(c.panel ? 1 : 0);
  });
});

describe("a field worker's list with a single mission", () => {
  it.each([
    { autoOpen: true, opened: true },
    { autoOpen: false, opened: false },
  ])("opened with autoOpen $autoOpen opens it: $opened", async ({ autoOpen, opened }) => {
    const navigated: ViewRecord[] = [];
    const frame = stubFrame(
      { fieldMissions: vi.fn(async () => ({ missions: [mission("A_FAIRE")], serverTime: null })) },
      {
        profile: fieldUser,
        guard: () =>
          takeGuard(
            () => 0,
            (target) => navigated.push(target),
          ),
      },
    );
    renderInFrame(<FieldListView params={{ me: fieldUser, autoOpen }} />, frame);
    await screen.findByRole("button", { name: /Pose de la cuisine/ });
    await waitFor(() => expect(navigated.length).toBe(opened ? 1 : 0));
    if (opened) expect(navigated[0]).toMatchObject({ name: "terrain-mission", params: { id: "m-1" } });
  });
});
