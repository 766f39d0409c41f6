// The rows of the clients list. Only the rows near the window's viewport are
// in the page, so a list of twenty thousand clients shows as fast as a short one.

import { useLayoutEffect, useRef, useState } from "react";
import type { ListedClient } from "./client-list-order";
import { summaryText } from "./client-list-order";

/** The height of a row, in pixels; clients.css gives `.client-row` the same. */
export const ROW_HEIGHT = 60;
/** Rows kept in the page above and below the viewport. */
const OVERSCAN = 10;
/** Rows shown before the list could measure where it stands. */
const FIRST_ROWS = 30;

interface Range {
  readonly start: number;
  readonly end: number;
}

/** The rows of a list of `count` rows, starting at the element, that the viewport shows or nearly shows. */
function useVisibleRange(count: number): [React.RefObject<HTMLUListElement | null>, Range] {
  const list = useRef<HTMLUListElement>(null);
  const [range, setRange] = useState<Range>({ start: 0, end: Math.min(count, FIRST_ROWS) });
  useLayoutEffect(() => {
    const update = () => {
      const top = list.current?.getBoundingClientRect().top ?? 0;
      const start = Math.min(count, Math.max(0, Math.floor(-top / ROW_HEIGHT) - OVERSCAN));
      const end = Math.min(count, Math.max(start, Math.ceil((window.innerHeight - top) / ROW_HEIGHT) + OVERSCAN));
      setRange((current) => (current.start === start && current.end === end ? current : { start, end }));
    };
    update();
    window.addEventListener("scroll", update, { passive: true });
    window.addEventListener("resize", update);
    return () => {
      window.removeEventListener("scroll", update);
      window.removeEventListener("resize", update);
    };
  }, [count]);
  return [list, range];
}

export interface ClientRowsProps {
  /** The rows in order: all of them, or the first ones while the others are put in order. */
  readonly rows: readonly ListedClient[];
  /** How many rows the list has. */
  readonly total: number;
  readonly onOpen: (clientId: string) => void;
}

export function ClientRows({ rows, total, onOpen }: ClientRowsProps) {
  const [list, range] = useVisibleRange(total);
  return (
    <ul ref={list} className="client-rows" style={{ height: total * ROW_HEIGHT }}>
      {rows.slice(range.start, range.end).map(({ client, summary }, offset) => {
        const index = range.start + offset;
        const { text, pending } = summaryText(summary);
        return (
          <li
            key={client.id}
            className="client-row"
            style={{ transform: `translateY(${index * ROW_HEIGHT}px)` }}
            aria-setsize={total}
            aria-posinset={index + 1}
          >
            <button type="button" className="client-row__button" onClick={() => onOpen(client.id)}>
              <span className="client-row__name">{client.name}</span>
              <span className="client-row__summary">
                {text}
                {pending !== null && (
                  <>
                    {" · "}
                    <span className="tone-pending figures">{pending}</span>
                  </>
                )}
              </span>
            </button>
          </li>
        );
      })}
    </ul>
  );
}
