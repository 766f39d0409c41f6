// The bar at the bottom of the window: each scheduled entry with its label and
// its cancel button counting down, then the toast under the entries. The same
// look serves the frame's queue and the queues some views keep for themselves.

import { useSyncExternalStore } from "react";
import type { ToastTone } from "./entries";
import { cancelButtonText, type QueueEntry, remainingSeconds } from "./queue";
import "./scheduled-bar.css";

/** The layout mode of the frame: in `shell` the bar starts right of the sidebar. */
export type BarLayout = "shell" | "entry" | "column";

export interface BarToast {
  /** When given, a new toast with the same text is announced again. */
  readonly id?: number | string;
  readonly text: string;
  readonly tone: ToastTone;
}

export interface ScheduledBarViewProps {
  readonly entries: readonly QueueEntry[];
  /** The time the countdowns are computed from, in milliseconds. */
  readonly now: number;
  readonly onCancel: (id: string) => void;
  readonly toast?: BarToast | null;
  readonly layout?: BarLayout;
}

/** The bar for a given time; shows nothing when there is neither an entry nor a toast. */
export function ScheduledBarView({ entries, now, onCancel, toast, layout = "column" }: ScheduledBarViewProps) {
  if (entries.length === 0 && !toast) return null;
  return (
    <div className={layout === "shell" ? "scheduled-bar scheduled-bar--shell" : "scheduled-bar"}>
      <div className="scheduled-bar__column">
        {entries.length > 0 && (
          <ul className="scheduled-bar__entries">
            {entries.map((entry) => (
              <li key={entry.id} className="scheduled-bar__entry" data-scheduled-id={entry.id}>
                <span className="scheduled-bar__label">{entry.label}</span>
                <button type="button" className="scheduled-bar__cancel focus-ring" onClick={() => onCancel(entry.id)}>
                  {cancelButtonText(remainingSeconds(entry.deadline, now))}
                </button>
              </li>
            ))}
          </ul>
        )}
        {toast && (
          <output
            key={toast.id}
            className={`scheduled-bar__toast scheduled-bar__toast--${toast.tone}`}
            aria-live="polite"
          >
            {toast.text}
          </output>
        )}
      </div>
    </div>
  );
}

/** Where the bar reads the ticker's clock from. */
export interface ClockSource {
  readonly subscribeClock: (listener: () => void) => () => void;
  readonly getClock: () => number;
}

export interface CountdownBarProps extends Omit<ScheduledBarViewProps, "now"> {
  readonly clock: ClockSource;
}

/** The bar following a queue's ticker: it re-renders at every tick, its owner does not. */
export function CountdownBar({ clock, ...props }: CountdownBarProps) {
  const now = useSyncExternalStore(clock.subscribeClock, clock.getClock);
  return <ScheduledBarView now={now} {...props} />;
}
