// A stand-in for the PDF renderer in unit tests: documents whose openings,
// pages and renders the test settles by hand.
import { vi } from "vitest";
import type { OpenedPdf } from "./open-pdf";
import type { PdfJsModule } from "./renderer";

export interface Deferred<T> {
  readonly promise: Promise<T>;
  resolve(value: T): void;
  reject(reason: unknown): void;
}

export function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

export function cancellation(): Error {
  const error = new Error("Rendering cancelled");
  error.name = "RenderingCancelledException";
  return error;
}

/** One render of a page: settled by the test, or cancelled by the page view. */
export class FakeRender {
  readonly done = deferred<void>();
  cancelled = false;
  /** The surface's size when this render started. */
  readonly surface: { width: number; height: number };
  constructor(
    readonly page: number,
    readonly params: { canvas: HTMLCanvasElement; viewport: { scale: number }; annotationMode?: number },
  ) {
    this.surface = { width: params.canvas.width, height: params.canvas.height };
    // The renderer rejects a cancelled render later, with its own error.
    this.done.promise.catch(() => {});
  }
  readonly task = {
    promise: this.done.promise,
    cancel: () => {
      this.cancelled = true;
      this.done.reject(cancellation());
    },
  };
}

/** A document whose pages have the given natural sizes. */
export class FakeDocument {
  readonly renders: FakeRender[] = [];
  readonly pageRequests: number[] = [];
  /** Pages whose reading fails. */
  readonly brokenPages = new Set<number>();
  /** When set, page reads wait for the test. */
  holdPages = false;
  readonly heldPages: { page: number; release: () => void }[] = [];

  constructor(readonly sizes: readonly { width: number; height: number }[]) {}

  get numPages() {
    return this.sizes.length;
  }

  getPage(page: number) {
    this.pageRequests.push(page);
    const size = this.sizes[page - 1];
    if (!size || this.brokenPages.has(page)) return Promise.reject(new Error(`Invalid page request ${page}`));
    const proxy = {
      getViewport: ({ scale }: { scale: number }) => ({
        width: size.width * scale,
        height: size.height * scale,
        scale,
      }),
      render: (params: FakeRender["params"]) => {
        const render = new FakeRender(page, params);
        this.renders.push(render);
        return render.task;
      },
    };
    if (!this.holdPages) return Promise.resolve(proxy);
    return new Promise((resolve) => this.heldPages.push({ page, release: () => resolve(proxy) }));
  }

  /** The last render that was neither cancelled nor settled. */
  lastRender(): FakeRender | undefined {
    return this.renders[this.renders.length - 1];
  }
}

export function openedPdf(document: FakeDocument): OpenedPdf & { destroy: ReturnType<typeof vi.fn> } {
  return { document: document as unknown as OpenedPdf["document"], destroy: vi.fn(async () => {}) };
}

/** A renderer whose openings the test settles: one loading task per call of `getDocument`. */
export function fakeRenderer() {
  const tasks: {
    options: Record<string, unknown>;
    opening: Deferred<FakeDocument>;
    destroy: ReturnType<typeof vi.fn>;
  }[] = [];
  const module = {
    GlobalWorkerOptions: { workerSrc: "" },
    getDocument: vi.fn((options: Record<string, unknown>) => {
      const opening = deferred<FakeDocument>();
      const destroy = vi.fn(async () => {});
      tasks.push({ options, opening, destroy });
      return { promise: opening.promise, destroy };
    }),
  };
  return { module: module as unknown as PdfJsModule, tasks, load: async () => module as unknown as PdfJsModule };
}
