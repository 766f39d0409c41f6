// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../api";
import { openHarness } from "../store/outbox-harness.fake";
import { owner } from "./profiles.fixture";
import { StoreDeviceAccess } from "./store-device-access";

describe("offline prefetch of the device access", () => {
  it("starts no second prefetch for a session while its first one runs, and a new one after it ended", async () => {
    const h = await openHarness();
    const calls: string[] = [];
    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => {
      release = resolve;
    });
    const answer = (name: string) => async () => {
      calls.push(name);
      if (name === "clients") await held;
      return [];
    };
    const client = {
      clients: answer("clients"),
      vatCategories: answer("vat"),
      catalog: answer("catalog"),
      quoteSettings: answer("quote-settings"),
      missions: answer("missions"),
      quotes: answer("quotes"),
    } as unknown as ApiClient;
    const device = new StoreDeviceAccess(client, h.storage);

    device.prefetch(h.session, owner);
    device.prefetch(h.session, owner);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(calls.filter((name) => name === "clients")).toHaveLength(1);

    release();
    // Asked again until the first prefetch has ended: exactly one more starts.
    await vi.waitFor(() => {
      device.prefetch(h.session, owner);
      expect(calls.filter((name) => name === "clients")).toHaveLength(2);
    });
    expect(calls.filter((name) => name === "quotes")).toHaveLength(1);
  });
});
