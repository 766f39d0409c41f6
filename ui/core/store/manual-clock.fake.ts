// A device clock and web view that tests move by hand.
import type { Clock, LockManagerLike, WebViewEnvironment } from "./environment";

interface Timer {
  readonly at: number;
  readonly callback: () => void;
}

export class ManualClock implements Clock {
  private readonly timers = new Map<number, Timer>();
  private nextHandle = 1;

  constructor(public time = 1_700_000_000_000) {}

  now(): number {
    return this.time;
  }

  setTimeout(callback: () => void, ms: number): unknown {
    const handle = this.nextHandle++;
    this.timers.set(handle, { at: this.time + ms, callback });
    return handle;
  }

  clearTimeout(handle: unknown): void {
    this.timers.delete(handle as number);
  }

  /** When the earliest timer fires, or undefined. */
  get nextTimerAt(): number | undefined {
    const ats = [...this.timers.values()].map((t) => t.at);
    return ats.length ? Math.min(...ats) : undefined;
  }

  /** Moves time forward, firing the timers that fall due, in order. */
  advance(ms: number): void {
    const end = this.time + ms;
    for (;;) {
      const due = [...this.timers.entries()].filter(([, t]) => t.at <= end).sort(([, a], [, b]) => a.at - b.at)[0];
      if (!due) break;
      this.timers.delete(due[0]);
      this.time = Math.max(this.time, due[1].at);
      due[1].callback();
    }
    this.time = end;
  }
}

/** One exclusive lock shared by every "window" given the same instance. */
export class FakeLocks implements LockManagerLike {
  private tail: Promise<unknown> = Promise.resolve();
  held = 0;
  maxHeld = 0;

  request<T>(_name: string, _options: { mode: "exclusive"; signal?: AbortSignal }, callback: () => Promise<T>) {
    const run = this.tail.then(async () => {
      this.held++;
      this.maxHeld = Math.max(this.maxHeld, this.held);
      try {
        return await callback();
      } finally {
        this.held--;
      }
    });
    this.tail = run.catch(() => undefined);
    return run;
  }
}

export class FakeWebView implements WebViewEnvironment {
  online = true;
  private readonly onlineListeners = new Set<() => void>();
  private readonly visibleListeners = new Set<() => void>();

  constructor(readonly locks: LockManagerLike | undefined = undefined) {}

  isOnline(): boolean {
    return this.online;
  }

  onOnline(listener: () => void): () => void {
    this.onlineListeners.add(listener);
    return () => this.onlineListeners.delete(listener);
  }

  onVisible(listener: () => void): () => void {
    this.visibleListeners.add(listener);
    return () => this.visibleListeners.delete(listener);
  }

  goOnline(): void {
    this.online = true;
    for (const listener of [...this.onlineListeners]) listener();
  }

  becomeVisible(): void {
    for (const listener of [...this.visibleListeners]) listener();
  }

  get listenerCount(): number {
    return this.onlineListeners.size + this.visibleListeners.size;
  }
}
