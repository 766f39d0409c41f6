import { describe, expect, it, vi } from "vitest";
import { mountPage, ROOT_MISSING } from "./page-entry";

const settings = { apiUrl: "http://127.0.0.1:3000", layout: "desktop" as const, appVersion: "0.1.1" };

function fakeDocument(root: HTMLElement | null, storage: object | undefined): Document {
  return { getElementById: () => root, defaultView: { navigator: { storage } } } as unknown as Document;
}

describe("page entry", () => {
  it("stops with the French error when #root is missing", () => {
    const mount = vi.fn();
    expect(() => mountPage(fakeDocument(null, {}), mount, settings)).toThrow(ROOT_MISSING);
    expect(mount).not.toHaveBeenCalled();
  });

  it("asks for persistent storage when the call exists, then mounts", () => {
    const root = document.createElement("div");
    const persist = vi.fn(() => Promise.resolve(true));
    const mount = vi.fn();
    mountPage(fakeDocument(root, { persist }), mount, settings);
    expect(persist).toHaveBeenCalledOnce();
    expect(mount).toHaveBeenCalledWith(root, settings);
  });

  it.each([
    ["no storage manager", undefined],
    ["no persist call", {}],
    ["a refused request", { persist: () => Promise.reject(new Error("refusé")) }],
  ])("mounts with %s", (_label, storage) => {
    const mount = vi.fn();
    mountPage(fakeDocument(document.createElement("div"), storage), mount, settings);
    expect(mount).toHaveBeenCalledOnce();
  });
});
