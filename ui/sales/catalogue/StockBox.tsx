// The "Stock" box of an article's sheet: what is there and what is reserved,
// the state in its tone, and the ways to record stock and read its history.

import { useFrame } from "../../core/frame/frame-context";
import { view } from "../../core/frame/views";
import type { CatalogueItem, Stock } from "../../rules/records/catalogue-item";
import { sheetTexts as t } from "./catalogue-texts";
import { stockLabel, stockLine } from "./stock-labels";

export function StockBox({ item, stock }: { readonly item: CatalogueItem; readonly stock: Stock }) {
  const frame = useFrame();
  const label = stockLabel(stock, item.unit);
  return (
    <section className="card catalogue-stock" aria-label={t.stock}>
      <h2 className="catalogue-stock__title">{t.stock}</h2>
      <p className="catalogue-stock__line figures">{stockLine(stock, item.unit)}</p>
      <p className={`catalogue-stock__state stock-tone stock-tone--${label.tone}`}>{label.text}</p>
      <div className="catalogue-stock__links">
        {!item.archived && (
          <>
            <button
              type="button"
              className="link-button"
              onClick={() => frame.navigate(view("saisie", { item, mode: "reception" }))}
            >
              {t.reception}
            </button>
            <button
              type="button"
              className="link-button"
              onClick={() => frame.navigate(view("saisie", { item, mode: "recount" }))}
            >
              {t.recount}
            </button>
          </>
        )}
        <button type="button" className="link-button" onClick={() => frame.navigate(view("historique", { item }))}>
          {t.history}
        </button>
      </div>
    </section>
  );
}
