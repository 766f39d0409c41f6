// "Mon catalogue" inside the editor: a search over the items' labels and
// references, each item with its price and stock; choosing one adds it.

import { useEffect, useId, useRef, useState } from "react";
import { moneyText } from "../../rules/amounts/money";
import type { CatalogueItem } from "../../rules/records/catalogue-item";
import { matchingItems } from "../catalogue/catalogue-search";
import { stockLabel } from "../catalogue/stock-labels";
import { editorTexts } from "./quote-texts";

const t = editorTexts.catalogue;

export interface CataloguePanelProps {
  /** The items, or null while they are read. */
  readonly items: readonly CatalogueItem[] | null;
  readonly onChoose: (item: CatalogueItem) => void;
  readonly onClose: () => void;
}

export function CataloguePanel({ items, onChoose, onClose }: CataloguePanelProps) {
  const id = useId();
  const [search, setSearch] = useState("");
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => field.current?.focus(), []);
  const shown = items === null ? [] : matchingItems(items, search);
  return (
    <section className="quote-catalogue card" aria-labelledby={`${id}-title`}>
      <h3 id={`${id}-title`} className="quote-line__title">
        {t.title}
      </h3>
      <div className="field">
        <label className="field__label" htmlFor={`${id}-search`}>
          {t.search}
        </label>
        <input
          id={`${id}-search`}
          ref={field}
          className="field__input"
          type="search"
          autoComplete="off"
          placeholder={t.placeholder}
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Escape") onClose();
          }}
        />
      </div>
      {items !== null && items.length === 0 && <p className="page-text">{t.empty}</p>}
      {items === null && <div className="quote-catalogue__busy" aria-busy="true" />}
      {shown.length > 0 && (
        <ul className="plain-list quote-catalogue__items">
          {shown.map((item) => {
            const stock = item.stock ? stockLabel(item.stock, item.unit) : null;
            return (
              <li key={item.id}>
                <button type="button" className="quote-catalogue__item focus-ring" onClick={() => onChoose(item)}>
                  <span className="quote-catalogue__label">{item.label}</span>
                  <span className="figures">
                    {moneyText(item.unitPriceCents)}
                    {t.exclTax}
                  </span>
                  {stock && <span className={`stock-tone stock-tone--${stock.tone}`}>{stock.text}</span>}
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <div className="button-row">
        <button type="button" className="button" onClick={onClose}>
          {t.close}
        </button>
      </div>
    </section>
  );
}
