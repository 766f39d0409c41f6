import { act, cleanup, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { FakeDocument, fakeRenderer } from "./fake-renderer.fixture";
import { PdfRendererContext } from "./renderer-context";
import { usePdfViewer } from "./use-pdf-viewer";

afterEach(cleanup);

const A = new Uint8Array([1]);
const B = new Uint8Array([2]);
const docA = new FakeDocument([{ width: 595, height: 842 }]);
const docB = new FakeDocument([{ width: 842, height: 595 }]);

type Step = { give: Uint8Array | null } | { open: number; as: FakeDocument } | { fail: number } | { close: true };

interface Sequence {
  readonly steps: readonly Step[];
  /** What the view holds at the end. */
  readonly doc: FakeDocument | null;
  readonly error: boolean;
  /** For each opening, in order: was its loading task destroyed. */
  readonly destroyed: readonly boolean[];
  /** Documents the view must never have been handed. */
  readonly neverShown?: readonly FakeDocument[];
}

const sequences: Record<string, Sequence> = {
  ready: { steps: [{ give: A }, { open: 0, as: docA }], doc: docA, error: false, destroyed: [false] },
  "new bytes while the first ones open": {
    steps: [{ give: A }, { give: B }, { open: 0, as: docA }, { open: 1, as: docB }],
    doc: docB,
    error: false,
    destroyed: [true, false],
    neverShown: [docA],
  },
  "opening fails": { steps: [{ give: A }, { fail: 0 }], doc: null, error: true, destroyed: [true] },
  "new bytes after a failure": {
    steps: [{ give: A }, { fail: 0 }, { give: B }, { open: 1, as: docB }],
    doc: docB,
    error: false,
    destroyed: [true, false],
  },
  "bytes taken away after opening": {
    steps: [{ give: A }, { open: 0, as: docA }, { give: null }],
    doc: null,
    error: false,
    destroyed: [true],
  },
  "bytes taken away after a failure keep the error": {
    steps: [{ give: A }, { fail: 0 }, { give: null }],
    doc: null,
    error: true,
    destroyed: [true],
  },
  "bytes taken away while opening": {
    steps: [{ give: A }, { give: null }, { open: 0, as: docA }],
    doc: null,
    error: false,
    destroyed: [true],
    neverShown: [docA],
  },
  "no bytes at first": { steps: [{ give: null }], doc: null, error: false, destroyed: [] },
  "view closed after opening": {
    steps: [{ give: A }, { open: 0, as: docA }, { close: true }],
    doc: docA,
    error: false,
    destroyed: [true],
  },
  "view closed while opening": {
    steps: [{ give: A }, { close: true }, { open: 0, as: docA }],
    doc: null,
    error: false,
    destroyed: [true],
    neverShown: [docA],
  },
};

describe("the viewer state follows its bytes", () => {
  it.each(Object.entries(sequences))("%s", async (_, sequence) => {
    const renderer = fakeRenderer();
    const shown: (FakeDocument | null)[] = [];
    const wrapper = ({ children }: { children: ReactNode }) => (
      <PdfRendererContext.Provider value={renderer.load}>{children}</PdfRendererContext.Provider>
    );
    const view = renderHook(
      ({ bytes }: { bytes: Uint8Array | null }) => {
        const state = usePdfViewer(bytes);
        shown.push((state.doc?.document as unknown as FakeDocument) ?? null);
        return state;
      },
      { initialProps: { bytes: null as Uint8Array | null }, wrapper },
    );
    const settle = () => act(async () => {});
    for (const step of sequence.steps) {
      if ("give" in step) view.rerender({ bytes: step.give });
      else if ("close" in step) view.unmount();
      else if ("open" in step) renderer.tasks[step.open]!.opening.resolve(step.as);
      else renderer.tasks[step.fail]!.opening.reject(new Error("Invalid PDF structure."));
      await settle();
    }
    const last = view.result.current;
    expect((last.doc?.document as unknown as FakeDocument | undefined) ?? null).toBe(sequence.doc);
    expect(last.error).toBe(sequence.error);
    expect(renderer.tasks.map((task) => task.destroy.mock.calls.length > 0)).toEqual(sequence.destroyed);
    for (const never of sequence.neverShown ?? []) expect(shown).not.toContain(never);
  });

  it("never hands out the document of earlier bytes, not even for one render", async () => {
    const renderer = fakeRenderer();
    const wrapper = ({ children }: { children: ReactNode }) => (
      <PdfRendererContext.Provider value={renderer.load}>{children}</PdfRendererContext.Provider>
    );
    const seen: { bytes: Uint8Array | null; doc: unknown }[] = [];
    const view = renderHook(
      ({ bytes }: { bytes: Uint8Array | null }) => {
        const state = usePdfViewer(bytes);
        seen.push({ bytes, doc: state.doc?.document ?? null });
        return state;
      },
      { initialProps: { bytes: A as Uint8Array | null }, wrapper },
    );
    await act(async () => {});
    renderer.tasks[0]!.opening.resolve(docA);
    await act(async () => {});
    view.rerender({ bytes: null });
    await act(async () => {});
    view.rerender({ bytes: B });
    await act(async () => {});
    expect(seen.filter((render) => render.doc === docA).every((render) => render.bytes === A)).toBe(true);
    expect(seen.some((render) => render.doc === docA)).toBe(true);
  });
});
