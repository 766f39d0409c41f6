import { describe, expect, it } from "vitest";
import { FakeDocument, fakeRenderer } from "./fake-renderer.fixture";
import { documentOptions, openPdf, pdfDataBase } from "./open-pdf";

describe("opening a PDF", () => {
  it.each([
    ["ardoxa://localhost/", "ardoxa://localhost/pdfjs/"],
    ["http://127.0.0.1:1420/", "http://127.0.0.1:1420/pdfjs/"],
    ["http://127.0.0.1:1420/pdf-test.html", "http://127.0.0.1:1420/pdfjs/"],
  ])("finds the renderer's data beside the page %s", (base, expected) => {
    expect(pdfDataBase(base)).toBe(expected);
  });

  it("hands the renderer a copy of the bytes and exactly these options", () => {
    const bytes = new Uint8Array([37, 80, 68, 70, 45]);
    const { data, ...options } = documentOptions(bytes, "ardoxa://localhost/pdfjs/");
    expect(options).toEqual({
      enableXfa: false,
      useWorkerFetch: false,
      disableAutoFetch: true,
      disableStream: true,
      disableRange: true,
      cMapUrl: "ardoxa://localhost/pdfjs/cmaps/",
      cMapPacked: true,
      standardFontDataUrl: "ardoxa://localhost/pdfjs/standard_fonts/",
      wasmUrl: "ardoxa://localhost/pdfjs/wasm/",
      iccUrl: "ardoxa://localhost/pdfjs/iccs/",
    });
    expect(data).toEqual(bytes);
    expect((data as Uint8Array).buffer).not.toBe(bytes.buffer);
  });

  it("returns the ready document with its task's destroy, and the caller's bytes stay usable", async () => {
    const renderer = fakeRenderer();
    const bytes = new Uint8Array([1, 2, 3]);
    const opening = openPdf(bytes, renderer.load, "http://x/pdfjs/");
    await Promise.resolve();
    await Promise.resolve();
    const task = renderer.tasks[0]!;
    // The renderer detaches the buffer it is given.
    structuredClone(task.options.data, { transfer: [(task.options.data as Uint8Array).buffer] });
    const document = new FakeDocument([{ width: 595, height: 842 }]);
    task.opening.resolve(document);
    const opened = await opening;
    expect(opened.document).toBe(document);
    expect(bytes).toEqual(new Uint8Array([1, 2, 3]));
    await opened.destroy();
    expect(task.destroy).toHaveBeenCalledTimes(1);
  });

  it("fails when the renderer refuses the file, and ends the loading task", async () => {
    const renderer = fakeRenderer();
    const opening = openPdf(new Uint8Array([0]), renderer.load, "http://x/pdfjs/");
    await Promise.resolve();
    await Promise.resolve();
    renderer.tasks[0]!.opening.reject(
      Object.assign(new Error("Invalid PDF structure."), { name: "InvalidPDFException" }),
    );
    await expect(opening).rejects.toThrow("Invalid PDF structure.");
    expect(renderer.tasks[0]!.destroy).toHaveBeenCalled();
  });
});
