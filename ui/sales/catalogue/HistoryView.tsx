// An item's stock history (view `historique`): its movements in the order the
// service gives them, newest first.

import { useCallback } from "react";
import { useFrame, useTimeZone } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import type { CatalogueItem } from "../../rules/records/catalogue-item";
import { BusyBlock } from "./BusyBlock";
import { CatalogueHeading } from "./CatalogueHeading";
import { historyTexts as t } from "./catalogue-texts";
import { catalogueItemOf } from "./catalogue-view-params";
import { movementLine } from "./movement-lines";
import { useLoad } from "./use-load";
import "./catalogue.css";

export function HistoryView({ params }: ScreenProps<"historique">) {
  const item = catalogueItemOf(params.item);
  if (!item) return null;
  return <History item={item} />;
}

function History({ item }: { readonly item: CatalogueItem }) {
  const frame = useFrame();
  const { client, refreshKey } = frame;
  const timeZone = useTimeZone();
  // biome-ignore lint/correctness/useExhaustiveDependencies: the history is read again when the refresh counter changes
  const load = useCallback(() => client.movements(item.id), [client, refreshKey, item.id]);
  const movements = useLoad(load);
  return (
    <section className="catalogue-view catalogue-history">
      <CatalogueHeading title={t.title} subtitle={item.label} />
      {movements.status === "loading" && <BusyBlock />}
      {movements.status === "failed" && (
        <p className="notice notice--warning" role="alert">
          {movements.message}
        </p>
      )}
      {movements.status === "ready" &&
        (movements.value.length === 0 ? (
          <p className="page-text">{t.empty}</p>
        ) : (
          <ul className="plain-list catalogue-movements">
            {movements.value.map((movement) => {
              const line = movementLine(movement, item.unit, timeZone);
              return (
                <li key={movement.id} className="catalogue-movement">
                  <span className="catalogue-movement__text figures">{line.text}</span>
                  {line.note !== null && <span className="catalogue-movement__note">{line.note}</span>}
                </li>
              );
            })}
          </ul>
        ))}
      <div className="button-row">
        <button type="button" className="button" onClick={() => frame.navigate(view("fiche", { item }))}>
          {t.back}
        </button>
      </div>
    </section>
  );
}
