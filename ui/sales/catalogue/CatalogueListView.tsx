// The catalogue (view `catalogue`): "Mon catalogue", or the withdrawn items
// ("Articles retirés"), switched inside the view; a search field, the rows
// with their price and stock, and the way to take over the services described
// during onboarding while the catalogue is empty.

import { useCallback, useState } from "react";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { useFrame } from "../../core/frame/frame-context";
import { view } from "../../core/frame/views";
import { moneyText } from "../../rules/amounts/money";
import { UNIT_NAMES } from "../../rules/amounts/units";
import type { CatalogueItem } from "../../rules/records/catalogue-item";
import { BusyBlock } from "./BusyBlock";
import { CatalogueHeading } from "./CatalogueHeading";
import { matchingItems } from "./catalogue-search";
import { listTexts as t } from "./catalogue-texts";
import { stockLabel } from "./stock-labels";
import { describedServices } from "./take-over";
import { useLoad } from "./use-load";
import "./catalogue.css";

export function CatalogueListView() {
  const [withdrawn, setWithdrawn] = useState(false);
  return <CatalogueList key={String(withdrawn)} withdrawn={withdrawn} onSwitch={() => setWithdrawn(!withdrawn)} />;
}

interface Listed {
  readonly items: readonly CatalogueItem[];
  /** The services described during onboarding, for the current list. */
  readonly described: number;
}

function CatalogueList({ withdrawn, onSwitch }: { readonly withdrawn: boolean; readonly onSwitch: () => void }) {
  const frame = useFrame();
  const { client, refreshKey } = frame;
  const [search, setSearch] = useState("");
  // biome-ignore lint/correctness/useExhaustiveDependencies: the list is read again when the refresh counter changes
  const load = useCallback(async (): Promise<Listed> => {
    const [items, described] = await Promise.all([
      client.catalog({ archived: withdrawn }),
      withdrawn
        ? Promise.resolve(0)
        : client.onboarding().then(
            (answer) => describedServices(answer).length,
            () => 0,
          ),
    ]);
    return { items, described };
  }, [client, refreshKey, withdrawn]);
  const listed = useLoad(load);

  return (
    <section className="catalogue-view">
      <div className="catalogue-header">
        <CatalogueHeading title={withdrawn ? t.withdrawn : t.current} />
        {!withdrawn && (
          <button type="button" className="button button--primary" onClick={() => frame.navigate(view("fiche", {}))}>
            {t.add}
          </button>
        )}
      </div>
      {listed.status === "loading" && <BusyBlock />}
      {listed.status === "failed" && (
        <p className="notice notice--warning" role="alert">
          {listed.message}
        </p>
      )}
      {listed.status === "ready" && (
        <ListContent withdrawn={withdrawn} listed={listed.value} search={search} onSearch={setSearch} />
      )}
      <div className="button-row catalogue-footer">
        <button type="button" className="link-button" onClick={onSwitch}>
          {withdrawn ? t.showCurrent : t.showWithdrawn}
        </button>
      </div>
      <BackHomeButton label={t.home} />
    </section>
  );
}

function ListContent({
  withdrawn,
  listed,
  search,
  onSearch,
}: {
  readonly withdrawn: boolean;
  readonly listed: Listed;
  readonly search: string;
  readonly onSearch: (text: string) => void;
}) {
  const frame = useFrame();
  if (listed.items.length === 0) {
    if (withdrawn) return <p className="page-text">{t.emptyWithdrawn}</p>;
    return (
      <>
        <p className="page-text">{t.emptyCurrent}</p>
        {listed.described > 0 && (
          <div className="button-row">
            <button type="button" className="button" onClick={() => frame.navigate(view("reprendre"))}>
              {t.takeOver(listed.described)}
            </button>
          </div>
        )}
      </>
    );
  }
  const shown = matchingItems(listed.items, search);
  return (
    <>
      <input
        className="field__input catalogue-search"
        type="search"
        aria-label={t.search}
        placeholder={t.search}
        value={search}
        onChange={(event) => onSearch(event.target.value)}
      />
      {shown.length === 0 ? (
        <p className="page-text">{t.noMatch(search.trim())}</p>
      ) : (
        <ul className="plain-list catalogue-rows">
          {shown.map((item) => (
            <li key={item.id}>
              <ItemRow item={item} />
            </li>
          ))}
        </ul>
      )}
    </>
  );
}

function ItemRow({ item }: { readonly item: CatalogueItem }) {
  const frame = useFrame();
  const label = item.stock ? stockLabel(item.stock, item.unit) : null;
  return (
    <button type="button" className="row-button catalogue-row" onClick={() => frame.navigate(view("fiche", { item }))}>
      <span className="row-button__top">
        <span className="row-button__title">{item.label}</span>
        <span className="row-button__figure figures">
          {moneyText(item.unitPriceCents)}
          {t.exclTax}
        </span>
      </span>
      {label ? (
        <span className={`row-button__meta stock-tone stock-tone--${label.tone}`}>{label.text}</span>
      ) : (
        <span className="row-button__meta">{t.service(UNIT_NAMES[item.unit].singular)}</span>
      )}
    </button>
  );
}
