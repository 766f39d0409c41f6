import { beforeEach, describe, expect, it, vi } from "vitest";

beforeEach(() => {
  vi.resetModules();
});

describe("loading the renderer", () => {
  it("loads the display module once and points its worker at the build's worker script", async () => {
    const GlobalWorkerOptions = { workerSrc: "" };
    const factory = vi.fn(() => ({ GlobalWorkerOptions, getDocument: vi.fn() }));
    vi.doMock("pdfjs-dist", factory);
    const { loadPdfRenderer } = await import("./renderer");
    const first = loadPdfRenderer();
    expect(loadPdfRenderer()).toBe(first);
    const pdfjs = await first;
    expect(pdfjs.GlobalWorkerOptions).toBe(GlobalWorkerOptions);
    expect(GlobalWorkerOptions.workerSrc).toMatch(/pdf\.worker\.min\.mjs$/);
    expect(factory).toHaveBeenCalledTimes(1);
  });

  it("keeps a failed load: later openings fail too, without trying again", async () => {
    const factory = vi.fn(() => {
      throw new Error("le module n'a pas pu être chargé");
    });
    vi.doMock("pdfjs-dist", factory);
    const { loadPdfRenderer } = await import("./renderer");
    const first = loadPdfRenderer();
    await expect(first).rejects.toThrow();
    expect(loadPdfRenderer()).toBe(first);
    await expect(loadPdfRenderer()).rejects.toThrow();
  });
});
