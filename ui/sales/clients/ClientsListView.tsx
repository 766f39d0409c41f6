// "Mes clients" and "Clients archivés": every client with what they still
// owe, most recently active first.

import { useEffect, useState } from "react";
import { errorMessage } from "../../core/api";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { ClientRows } from "./ClientRows";
import { firstClients, type ListedClient, orderClients } from "./client-list-order";
import { readNamedClients, readSummaries } from "./client-records";
import { clientTexts as t } from "./client-texts";
import "./clients.css";

type Load =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  /** `rows` may be the first ones only, while the others are put in order. */
  | { readonly status: "ready"; readonly rows: readonly ListedClient[]; readonly total: number };

/** Rows shown first, before the whole list is in order: more than a window holds. */
const FIRST_ROWS = 40;

export function ClientsListView({ params }: ScreenProps<"clients">) {
  const frame = useFrame();
  const archived = params.archived === true;
  const [load, setLoad] = useState<Load>({ status: "loading" });

  // biome-ignore lint/correctness/useExhaustiveDependencies: the list is read again when the frame asks for a refresh
  useEffect(() => {
    let shown = true;
    let frameId = 0;
    let timerId = 0;
    frame.client.clientsWithSummary({ archived }).then(
      (answer) => {
        if (!shown) return;
        const clients = readNamedClients(answer.clients);
        const summaries = readSummaries(answer.summaries);
        if (clients.length <= FIRST_ROWS) {
          setLoad({ status: "ready", rows: orderClients(clients, summaries), total: clients.length });
          return;
        }
        // A long list: its top first, then, once painted, all of it in order.
        setLoad({ status: "ready", rows: firstClients(clients, summaries, FIRST_ROWS), total: clients.length });
        frameId = requestAnimationFrame(() => {
          timerId = window.setTimeout(() => {
            if (shown) setLoad({ status: "ready", rows: orderClients(clients, summaries), total: clients.length });
          });
        });
      },
      (failure: unknown) => {
        if (shown) setLoad({ status: "failed", message: errorMessage(failure) });
      },
    );
    return () => {
      shown = false;
      cancelAnimationFrame(frameId);
      clearTimeout(timerId);
    };
  }, [frame.client, archived, frame.refreshKey]);

  return (
    <section className="client-screen" aria-busy={load.status === "loading"}>
      <h1 className="page-title" tabIndex={-1}>
        {archived ? t.archivedTitle : t.listTitle}
      </h1>
      <div className="button-row">
        {!archived && (
          <button
            type="button"
            className="button button--primary"
            onClick={() => frame.navigate(view("client-nouveau"))}
          >
            {t.newClient}
          </button>
        )}
        <button
          type="button"
          className="link-button client-screen__switch"
          onClick={() => frame.navigate(view("clients", { archived: !archived }))}
        >
          {archived ? t.showCurrent : t.showArchived}
        </button>
      </div>
      {load.status === "failed" && (
        <p className="notice notice--warning" role="alert">
          {load.message}
        </p>
      )}
      {load.status === "ready" &&
        (load.total === 0 ? (
          <p className="page-text">{archived ? t.noArchived : t.noClient}</p>
        ) : (
          <ClientRows rows={load.rows} total={load.total} onOpen={(id) => frame.navigate(view("client", { id }))} />
        ))}
      <div className="button-row">
        <BackHomeButton label={t.backHome} />
      </div>
    </section>
  );
}
