// A queue of scheduled actions with its ticker: holds the state of queue.ts,
// runs the ticker every 200 ms while the queue is not empty, reports each
// entry whose deadline has passed, and lets React subscribe to the queue and,
// separately, to the clock that drives the countdowns (so only the bar
// re-renders at every tick).

import {
  deadlineFrom,
  EMPTY_QUEUE,
  elapsedAt,
  findEntry,
  type QueueEntry,
  type QueueState,
  TICK_MS,
  withEntry,
  withoutEntry,
  withoutRunning,
  withRunning,
} from "./queue";
import { createTicker, type Ticker } from "./ticker";

export interface QueueStoreOptions<E extends QueueEntry> {
  /** Called once per entry whose deadline passed; the entry has already left the queue. */
  onElapsed(entry: E): void;
  /** The clock, in milliseconds; `Date.now` by default. */
  now?: () => number;
}

type Listener = () => void;

export class QueueStore<E extends QueueEntry> {
  #state: QueueState<E> = EMPTY_QUEUE;
  #clock: number;
  readonly #now: () => number;
  readonly #onElapsed: (entry: E) => void;
  readonly #ticker: Ticker;
  readonly #listeners = new Set<Listener>();
  readonly #clockListeners = new Set<Listener>();
  #stopped = false;
  #batch = 0;
  #changed = false;

  constructor(options: QueueStoreOptions<E>) {
    this.#now = options.now ?? Date.now;
    this.#onElapsed = options.onElapsed;
    this.#clock = this.#now();
    this.#ticker = createTicker(() => this.tick(), TICK_MS);
  }

  readonly getState = (): QueueState<E> => this.#state;

  /** The time of the last tick (or scheduling): what the countdowns are computed from. */
  readonly getClock = (): number => this.#clock;

  readonly subscribe = (listener: Listener): (() => void) => {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  };

  readonly subscribeClock = (listener: Listener): (() => void) => {
    this.#clockListeners.add(listener);
    return () => this.#clockListeners.delete(listener);
  };

  /** The deadline of an entry scheduled now. */
  nextDeadline(): number {
    this.#clock = this.#now();
    return deadlineFrom(this.#clock);
  }

  find(id: string): E | undefined {
    return findEntry(this.#state, id);
  }

  add(entry: E): void {
    this.#set(withEntry(this.#state, entry));
  }

  /** Takes an entry out of the queue; returns it, or nothing when it was not there. */
  remove(id: string): E | undefined {
    const entry = findEntry(this.#state, id);
    if (entry) this.#set(withoutEntry(this.#state, id));
    return entry;
  }

  markRunning(id: string): void {
    this.#set(withRunning(this.#state, id));
  }

  markDone(id: string): void {
    this.#set(withoutRunning(this.#state, id));
  }

  /** One tick: advances the clock and reports every entry whose deadline has passed. */
  tick(): void {
    this.#clock = this.#now();
    for (const listener of [...this.#clockListeners]) listener();
    const due = elapsedAt(this.#state, this.#clock);
    if (due.length === 0) return;
    this.#batch++;
    try {
      for (const entry of due) {
        // An earlier report in this tick may have cancelled or replaced it.
        if (findEntry(this.#state, entry.id) !== entry) continue;
        this.#set(withoutEntry(this.#state, entry.id));
        this.#onElapsed(entry);
      }
    } finally {
      this.#batch--;
      this.#flush();
    }
  }

  /** Stops the ticker (the owner went away); `resume` starts it again if needed. */
  stop(): void {
    this.#stopped = true;
    this.#ticker.stop();
  }

  resume(): void {
    this.#stopped = false;
    this.#syncTicker();
  }

  #set(next: QueueState<E>): void {
    if (next === this.#state) return;
    this.#state = next;
    this.#changed = true;
    this.#syncTicker();
    this.#flush();
  }

  #flush(): void {
    if (this.#batch > 0 || !this.#changed) return;
    this.#changed = false;
    for (const listener of [...this.#listeners]) listener();
  }

  #syncTicker(): void {
    if (this.#state.scheduled.length > 0 && !this.#stopped) this.#ticker.start();
    else this.#ticker.stop();
  }
}
