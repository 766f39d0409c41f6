import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { EXPORT_RELEASE_AFTER_MS, RELEASE_AFTER_MS, saveFile } from "./save-file";

describe("saving a file", () => {
  let clicked: { href: string; download: string; attached: boolean }[];
  let made: Blob[];
  beforeEach(() => {
    vi.useFakeTimers();
    clicked = [];
    made = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push({ href: this.href, download: this.download, attached: this.isConnected });
    });
    URL.createObjectURL = vi.fn((blob: Blob) => {
      made.push(blob);
      return `blob:saved-${made.length}`;
    });
    URL.revokeObjectURL = vi.fn();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it.each([
    ["a PDF, released after 10 s", undefined, RELEASE_AFTER_MS, 10_000],
    ["an export, released after 1 s", EXPORT_RELEASE_AFTER_MS, EXPORT_RELEASE_AFTER_MS, 1_000],
  ])("%s", async (_, releaseAfterMs, expected, literal) => {
    expect(expected).toBe(literal);
    saveFile(new Uint8Array([37, 80, 68, 70]), "application/pdf", "D-2026-0001.pdf", { releaseAfterMs });

    expect(clicked).toEqual([{ href: "blob:saved-1", download: "D-2026-0001.pdf", attached: true }]);
    expect(document.querySelectorAll("a")).toHaveLength(0);
    expect(made[0]?.type).toBe("application/pdf");
    expect(new Uint8Array(await made[0]!.arrayBuffer())).toEqual(new Uint8Array([37, 80, 68, 70]));
    vi.advanceTimersByTime(expected - 1);
    expect(URL.revokeObjectURL).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith("blob:saved-1");
  });

  it("gives a blob read from the service the type it is saved as", () => {
    saveFile(new Blob(["PK"], { type: "application/octet-stream" }), "application/zip", "Dossier - Martin.zip");
    expect(made[0]?.type).toBe("application/zip");
    expect(clicked.map((link) => link.download)).toEqual(["Dossier - Martin.zip"]);
  });
});
