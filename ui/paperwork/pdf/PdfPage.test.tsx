import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FakeDocument, openedPdf } from "./fake-renderer.fixture";
import { PdfPage } from "./PdfPage";

const ERROR = "Impossible d'afficher cette page.";
const A4 = { width: 595, height: 842 };
const LANDSCAPE = { width: 842, height: 595 };

/** The width the layout gives the page's container, and the resize observers watching it. */
let layoutWidth = 0;
let observers: { callback: ResizeObserverCallback; disconnected: boolean }[] = [];

class FakeResizeObserver {
  private readonly entry: { callback: ResizeObserverCallback; disconnected: boolean };
  constructor(callback: ResizeObserverCallback) {
    this.entry = { callback, disconnected: false };
    observers.push(this.entry);
  }
  observe() {}
  unobserve() {}
  disconnect() {
    this.entry.disconnected = true;
  }
}

function resizeTo(width: number) {
  layoutWidth = width;
  act(() => {
    for (const observer of observers) {
      if (!observer.disconnected) {
        observer.callback(
          [
            {
              contentRect: { width },
              borderBoxSize: [{ inlineSize: width, blockSize: 0 }],
            } as unknown as ResizeObserverEntry,
          ],
          {} as ResizeObserver,
        );
      }
    }
  });
}

const settle = () => act(async () => {});

beforeEach(() => {
  layoutWidth = 300;
  observers = [];
  vi.stubGlobal("ResizeObserver", FakeResizeObserver);
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
    const width = this.classList.contains("pdf-page") || this.classList.contains("pdf-page__box") ? layoutWidth : 0;
    return {
      left: 10,
      top: 20,
      width,
      height: width * 1.5,
      right: 10 + width,
      bottom: 20 + width * 1.5,
      x: 10,
      y: 20,
    } as DOMRect;
  });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const box = () => document.querySelector<HTMLElement>(".pdf-page__box")!;

describe("drawing a page", () => {
  it.each([
    ["a ratio of 3 draws at 2", 3, 600],
    ["a missing ratio draws at 1", undefined, 300],
    ["a ratio of 1.5 draws at 1.5", 1.5, 450],
  ])("%s", async (_, ratio, surfaceWidth) => {
    vi.stubGlobal("devicePixelRatio", ratio);
    const doc = new FakeDocument([A4]);
    render(<PdfPage doc={openedPdf(doc)} page={1} label="Page 1 sur 1" />);
    await settle();
    const drawn = doc.lastRender()!;
    expect(drawn.surface.width).toBe(surfaceWidth);
    expect(drawn.surface.height).toBe(Math.floor((surfaceWidth / 595) * 842 + 1e-6));
    expect(drawn.params.viewport.scale).toBeCloseTo(surfaceWidth / 595, 12);
    expect(drawn.params.annotationMode).toBe(1);
    expect(box().style.aspectRatio).toBe(`1 / ${842 / 595}`);
  });

  it("has the proportions 1 : 1.414 and draws nothing while the width is 0", async () => {
    layoutWidth = 0;
    const doc = new FakeDocument([LANDSCAPE]);
    render(<PdfPage doc={openedPdf(doc)} page={1} label="Page 1 sur 1" />);
    await settle();
    expect(box().style.aspectRatio).toBe("1 / 1.414");
    expect(doc.pageRequests).toEqual([]);
    resizeTo(421);
    await settle();
    expect(doc.lastRender()!.surface.width).toBe(421);
    expect(box().style.aspectRatio).toBe(`1 / ${595 / 842}`);
  });

  it("draws again at the new width after a resize, cancelling the drawing in flight", async () => {
    vi.stubGlobal("devicePixelRatio", 1);
    const doc = new FakeDocument([A4]);
    render(<PdfPage doc={openedPdf(doc)} page={1} label="Page 1 sur 1" />);
    await settle();
    resizeTo(512.7);
    await settle();
    expect(doc.renders.map((r) => [r.surface.width, r.cancelled])).toEqual([
      [300, true],
      [512, false],
    ]);
    expect(screen.queryByText(ERROR)).toBeNull();
  });

  it("never shows the error for renders cancelled by quick page changes", async () => {
    const doc = new FakeDocument([A4, A4, LANDSCAPE, A4]);
    const view = render(<PdfPage doc={openedPdf(doc)} page={1} label="Page 1 sur 4" />);
    await settle();
    for (const page of [2, 3, 4, 3]) {
      view.rerender(<PdfPage doc={openedPdf(doc)} page={page} label={`Page ${page} sur 4`} />);
      await settle();
    }
    expect(doc.renders.filter((r) => !r.cancelled).map((r) => r.page)).toEqual([3]);
    await act(async () => doc.lastRender()!.done.resolve());
    expect(screen.queryByText(ERROR)).toBeNull();
  });

  it("discards a page read that comes back after the page changed", async () => {
    const doc = new FakeDocument([A4, LANDSCAPE]);
    doc.holdPages = true;
    const view = render(<PdfPage doc={openedPdf(doc)} page={1} label="Page 1 sur 2" />);
    await settle();
    view.rerender(<PdfPage doc={openedPdf(doc)} page={2} label="Page 2 sur 2" />);
    await settle();
    await act(async () => doc.heldPages[1]!.release());
    await act(async () => doc.heldPages[0]!.release());
    expect(doc.renders.map((r) => r.page)).toEqual([2]);
    expect(box().style.aspectRatio).toBe(`1 / ${595 / 842}`);
  });

  it("shows the error over a box that keeps its size when a render fails, and clears it on the next page", async () => {
    const doc = new FakeDocument([LANDSCAPE, A4]);
    const view = render(<PdfPage doc={openedPdf(doc)} page={1} label="Page 1 sur 2" />);
    await settle();
    await act(async () => doc.lastRender()!.done.reject(new Error("Bad FCHECK in flate stream")));
    expect(screen.getByText(ERROR)).toBeTruthy();
    expect(box().style.aspectRatio).toBe(`1 / ${595 / 842}`);
    view.rerender(<PdfPage doc={openedPdf(doc)} page={2} label="Page 2 sur 2" />);
    await settle();
    expect(screen.queryByText(ERROR)).toBeNull();
  });

  it("shows the error when the page cannot be read", async () => {
    const doc = new FakeDocument([A4]);
    doc.brokenPages.add(1);
    render(<PdfPage doc={openedPdf(doc)} page={1} label="Page 1 sur 1" />);
    await settle();
    expect(screen.getByText(ERROR)).toBeTruthy();
    expect(box().style.aspectRatio).toBe("1 / 1.414");
  });

  it("cancels its drawing and stops watching the size when closed", async () => {
    const doc = new FakeDocument([A4]);
    const view = render(<PdfPage doc={openedPdf(doc)} page={1} label="Page 1 sur 1" />);
    await settle();
    view.unmount();
    expect(doc.lastRender()!.cancelled).toBe(true);
    expect(observers.every((o) => o.disconnected)).toBe(true);
  });

  it("outlines the blocks of the page once its size is known, out of reach of pointer and reader", async () => {
    const doc = new FakeDocument([{ width: 460, height: 920 }]);
    render(
      <PdfPage
        doc={openedPdf(doc)}
        page={1}
        label="Page 1 sur 1"
        ghosts={[
          { page: 1, x: 0, y: 0, size: "NORMAL", kind: "COMPLET" },
          { page: 1, x: 1, y: 1, size: "NORMAL", kind: "PARAPHE" },
        ]}
      />,
    );
    await settle();
    const ghosts = [...document.querySelectorAll<HTMLElement>(".pdf-page__ghost")];
    expect(ghosts.map((g) => [g.textContent, g.getAttribute("aria-hidden"), g.style.left, g.style.width])).toEqual([
      ["Signature, tampon et date", "true", "0%", "50%"],
      ["Signature seule", "true", `${(390 / 460) * 100}%`, `${(70 / 460) * 100}%`],
    ]);
  });
});

describe("pointing at the page", () => {
  it("is a picture named by its label, and keys do nothing, without onPlace", async () => {
    render(<PdfPage doc={openedPdf(new FakeDocument([A4]))} page={1} label="Page 1 sur 3" />);
    await settle();
    const picture = screen.getByRole("img", { name: "Page 1 sur 3" });
    expect(picture.tabIndex).toBe(-1);
    expect(screen.queryByRole("button")).toBeNull();
    const enter = fireEvent.keyDown(picture, { key: "Enter" });
    expect(enter).toBe(true);
  });

  it("is a focusable button with the same name that gives the pointed fractions, clamped", async () => {
    const onPlace = vi.fn();
    render(<PdfPage doc={openedPdf(new FakeDocument([A4]))} page={2} label="Page 2 sur 3" onPlace={onPlace} />);
    await settle();
    const button = screen.getByRole("button", { name: "Page 2 sur 3" });
    expect(button.tabIndex).toBe(0);
    expect(button.className).toContain("pdf-page__box--placing");
    // The box is 300 × 450 at (10, 20).
    fireEvent.click(button, { clientX: 85, clientY: 245 });
    fireEvent.click(button, { clientX: 900, clientY: 900 });
    fireEvent.click(button, { clientX: 0, clientY: -5 });
    expect(onPlace.mock.calls).toEqual([
      [0.25, 0.5],
      [1, 1],
      [0, 0],
    ]);
  });

  it.each(["Enter", " "])("places at (0.75, 0.88) with %j and prevents the key's default", async (key) => {
    const onPlace = vi.fn();
    render(<PdfPage doc={openedPdf(new FakeDocument([A4]))} page={1} label="Page 1 sur 1" onPlace={onPlace} />);
    await settle();
    const notPrevented = fireEvent.keyDown(screen.getByRole("button"), { key });
    expect(notPrevented).toBe(false);
    expect(onPlace.mock.calls).toEqual([[0.75, 0.88]]);
  });
});
