// The frame's scheduled actions for React: the provider creates the one queue
// for the life of the frame, `useScheduledActions` lets views schedule,
// cancel and read what is pending, and `ScheduledActionsBar` shows the bar.

import {
  createContext,
  type ReactNode,
  useContext,
  useEffect,
  useLayoutEffect,
  useMemo,
  useState,
  useSyncExternalStore,
} from "react";
import type { ScheduledEntry, ScheduleRequest } from "./entries";
import { type PendingIndications, pendingIndications } from "./pending";
import { isPending } from "./queue";
import { type BarLayout, type BarToast, CountdownBar } from "./ScheduledBar";
import { ScheduledActions, type ScheduledActionsDeps } from "./scheduled-actions";

interface ContextValue {
  readonly controller: ScheduledActions;
  readonly layout: BarLayout;
}

const ScheduledActionsContext = createContext<ContextValue | null>(null);

export interface ScheduledActionsProviderProps extends ScheduledActionsDeps {
  /** The frame's layout mode; in `shell` the bar starts right of the sidebar. */
  readonly layout?: BarLayout;
  readonly children?: ReactNode;
}

export function ScheduledActionsProvider({ layout = "column", children, ...deps }: ScheduledActionsProviderProps) {
  const [controller] = useState(() => new ScheduledActions(deps));
  // The queue outlives renders; it always calls the frame's latest callbacks.
  useLayoutEffect(() => controller.setDeps(deps));
  useEffect(() => {
    controller.resume();
    return () => controller.stop();
  }, [controller]);
  const value = useMemo(() => ({ controller, layout }), [controller, layout]);
  return <ScheduledActionsContext.Provider value={value}>{children}</ScheduledActionsContext.Provider>;
}

function useController(): ContextValue {
  const value = useContext(ScheduledActionsContext);
  if (!value) throw new Error("useScheduledActions and ScheduledActionsBar need a ScheduledActionsProvider");
  return value;
}

export interface ScheduledActionsHandle {
  /** Puts an operation in the queue for five seconds; returns its `id`. */
  schedule<R>(request: ScheduleRequest<R>): string;
  /** What "Annuler" does for that entry. */
  cancel(id: string): Promise<void>;
  /** True while `id` is in the queue or being run. */
  isPending(id: string): boolean;
  /** The queue, in scheduling order. */
  readonly scheduled: readonly ScheduledEntry[];
  /** The `id`s of local tasks being run. */
  readonly running: readonly string[];
  /** The indications of each view (acceptance pending, invoice in progress, …). */
  readonly pending: PendingIndications;
}

/** The frame's queue; the component re-renders when the queue changes (not at every tick). */
export function useScheduledActions(): ScheduledActionsHandle {
  const { controller } = useController();
  const state = useSyncExternalStore(controller.subscribe, controller.getState);
  return useMemo(
    () => ({
      schedule: <R,>(request: ScheduleRequest<R>) => controller.schedule(request),
      cancel: (id: string) => controller.cancel(id),
      isPending: (id: string) => isPending(state, id),
      scheduled: state.scheduled,
      running: state.running,
      pending: pendingIndications(state),
    }),
    [controller, state],
  );
}

export interface ScheduledActionsBarProps {
  /** The frame's toast, shown under the entries. */
  readonly toast?: BarToast | null;
}

/** The frame's bar: mounted once by the frame, inside the provider. */
export function ScheduledActionsBar({ toast }: ScheduledActionsBarProps) {
  const { controller, layout } = useController();
  const state = useSyncExternalStore(controller.subscribe, controller.getState);
  return (
    <CountdownBar
      clock={controller}
      entries={state.scheduled}
      onCancel={(id) => void controller.cancel(id)}
      toast={toast}
      layout={layout}
    />
  );
}
