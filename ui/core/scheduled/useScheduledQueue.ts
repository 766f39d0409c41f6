// A queue of scheduled actions that belongs to one view and lives only as long
// as the view (the field capture panel, the mission view, the signing view):
// same delay, ticker and bar as the frame's queue, with effects the view
// gives. Render it with `<CountdownBar clock={queue.clock} entries={queue.scheduled} onCancel={queue.cancel} />`.

import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { labelOrDefault, type QueueEntry } from "./queue";
import { QueueStore } from "./queue-store";
import type { ClockSource } from "./ScheduledBar";

export interface ScheduledQueueOptions<E extends QueueEntry> {
  /** The delay of an entry ended: it has left the queue. */
  onElapsed(entry: E): void;
  /** "Annuler" was pressed in time: the entry has left the queue. */
  onCancelled?(entry: E): void;
  /** The view goes away with these entries still waiting; they are dropped from the queue. */
  onLeave?(entries: readonly E[]): void;
}

export interface ScheduledQueueHandle<E extends QueueEntry> {
  readonly scheduled: readonly E[];
  /** Queues an entry for five seconds (its deadline is set here); the same `id` replaces its entry. */
  schedule(entry: Omit<E, "deadline">): void;
  cancel(id: string): void;
  isPending(id: string): boolean;
  /** For the bar's countdown. */
  readonly clock: ClockSource;
}

export function useScheduledQueue<E extends QueueEntry>(options: ScheduledQueueOptions<E>): ScheduledQueueHandle<E> {
  const latest = useRef(options);
  useLayoutEffect(() => {
    latest.current = options;
  });
  const [store] = useState(() => new QueueStore<E>({ onElapsed: (entry) => latest.current.onElapsed(entry) }));
  useEffect(() => {
    store.resume();
    return () => {
      store.stop();
      const left = store.getState().scheduled;
      for (const entry of left) store.remove(entry.id);
      if (left.length > 0) latest.current.onLeave?.(left);
    };
  }, [store]);
  const state = useSyncExternalStore(store.subscribe, store.getState);
  const schedule = useCallback(
    (entry: Omit<E, "deadline">) => {
      const deadline = store.nextDeadline();
      store.add({ ...entry, label: labelOrDefault(entry.label), deadline } as E);
    },
    [store],
  );
  const cancel = useCallback(
    (id: string) => {
      const entry = store.remove(id);
      if (entry) latest.current.onCancelled?.(entry);
    },
    [store],
  );
  return useMemo(
    () => ({
      scheduled: state.scheduled,
      schedule,
      cancel,
      isPending: (id: string) => state.scheduled.some((e) => e.id === id),
      clock: store,
    }),
    [state, schedule, cancel, store],
  );
}
