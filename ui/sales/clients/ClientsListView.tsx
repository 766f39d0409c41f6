// "Mes clients" and "Clients archivés": every client with what they still
// owe, most recently active first.

import { useEffect, useState } from "react";
import { errorMessage } from "../../core/api";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { ClientRows } from "./ClientRows";
import { type ListedClient, orderClients } from "./client-list-order";
import { readClients, readSummaries } from "./client-records";
import { clientTexts as t } from "./client-texts";
import "./clients.css";

type Load =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  | { readonly status: "ready"; readonly rows: readonly ListedClient[] };

export function ClientsListView({ params }: ScreenProps<"clients">) {
  const frame = useFrame();
  const archived = params.archived === true;
  const [load, setLoad] = useState<Load>({ status: "loading" });

  // biome-ignore lint/correctness/useExhaustiveDependencies: the list is read again when the frame asks for a refresh
  useEffect(() => {
    let shown = true;
    frame.client.clientsWithSummary({ archived }).then(
      (answer) => {
        if (!shown) return;
        const rows = orderClients(readClients(answer.clients), readSummaries(answer.summaries));
        setLoad({ status: "ready", rows });
      },
      (failure: unknown) => {
        if (shown) setLoad({ status: "failed", message: errorMessage(failure) });
      },
    );
    return () => {
      shown = false;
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
        (load.rows.length === 0 ? (
          <p className="page-text">{archived ? t.noArchived : t.noClient}</p>
        ) : (
          <ClientRows rows={load.rows} onOpen={(id) => frame.navigate(view("client", { id }))} />
        ))}
      <div className="button-row">
        <BackHomeButton label={t.backHome} />
      </div>
    </section>
  );
}
