// The queue of scheduled actions as plain data: entries in scheduling order,
// each with its deadline, and the ids being run. Every function returns a new
// state and never touches a clock or a timer, so the rules are testable alone.

/** How long an action waits, with its cancel button, before it runs. */
export const SCHEDULE_DELAY_MS = 5000;

/** The ticker's period while the queue is not empty. */
export const TICK_MS = 200;

/** The label of an entry scheduled without one. */
export const DEFAULT_LABEL = "Envoi programmé";

/** What every queue entry has; the frame's entries carry more. */
export interface QueueEntry {
  readonly id: string;
  /** Milliseconds: the time of scheduling plus {@link SCHEDULE_DELAY_MS}. */
  readonly deadline: number;
  readonly label: string;
}

export interface QueueState<E extends QueueEntry = QueueEntry> {
  /** Entries in scheduling order; an `id` appears at most once. */
  readonly scheduled: readonly E[];
  /**
   * The `id`s of local tasks being run. An id may be listed twice when the
   * same action was scheduled again and elapsed while the first was running.
   */
  readonly running: readonly string[];
}

export const EMPTY_QUEUE: QueueState<never> = { scheduled: [], running: [] };

export function deadlineFrom(now: number): number {
  return now + SCHEDULE_DELAY_MS;
}

export function labelOrDefault(label: string | null | undefined): string {
  return label ? label : DEFAULT_LABEL;
}

/** Adds an entry at the end; an entry with the same `id` is replaced. */
export function withEntry<E extends QueueEntry>(state: QueueState<E>, entry: E): QueueState<E> {
  return { ...state, scheduled: [...state.scheduled.filter((e) => e.id !== entry.id), entry] };
}

export function withoutEntry<E extends QueueEntry>(state: QueueState<E>, id: string): QueueState<E> {
  if (!state.scheduled.some((e) => e.id === id)) return state;
  return { ...state, scheduled: state.scheduled.filter((e) => e.id !== id) };
}

export function findEntry<E extends QueueEntry>(state: QueueState<E>, id: string): E | undefined {
  return state.scheduled.find((e) => e.id === id);
}

/** The entries whose deadline has passed at `now`, in scheduling order. */
export function elapsedAt<E extends QueueEntry>(state: QueueState<E>, now: number): E[] {
  return state.scheduled.filter((e) => e.deadline <= now);
}

export function withRunning<E extends QueueEntry>(state: QueueState<E>, id: string): QueueState<E> {
  return { ...state, running: [...state.running, id] };
}

/** Removes one occurrence of `id` from the running ids. */
export function withoutRunning<E extends QueueEntry>(state: QueueState<E>, id: string): QueueState<E> {
  const at = state.running.indexOf(id);
  if (at < 0) return state;
  return { ...state, running: [...state.running.slice(0, at), ...state.running.slice(at + 1)] };
}

/** An item is pending while its `id` is in the queue or being run. */
export function isPending(state: QueueState, id: string): boolean {
  return state.running.includes(id) || state.scheduled.some((e) => e.id === id);
}

/**
 * The pending ids that start with `prefix`, with the prefix removed, in
 * scheduling order then running order, each once.
 */
export function pendingSuffixes(state: QueueState, prefix: string): string[] {
  const ids = [...state.scheduled.map((e) => e.id), ...state.running];
  const found = new Set<string>();
  for (const id of ids) if (id.startsWith(prefix) && id.length > prefix.length) found.add(id.slice(prefix.length));
  return [...found];
}

/** The seconds shown on the cancel button: the remaining time rounded up, kept between 1 and 5. */
export function remainingSeconds(deadline: number, now: number): number {
  const seconds = Math.ceil((deadline - now) / 1000);
  return Math.min(5, Math.max(1, seconds));
}

/** The cancel button's text, for example "Annuler (3 s)". */
export function cancelButtonText(seconds: number): string {
  return `Annuler (${seconds} s)`;
}
