// An item's sheet (view `fiche`): the stock box of an article, then the form
// of the item, read-only while the item is withdrawn. A new item starts as an
// article counted in pieces.

import { useCallback, useState } from "react";
import { errorMessage } from "../../core/api";
import { useSubmit } from "../../core/frame/forms/use-submit";
import { WarningNotice } from "../../core/frame/forms/WarningNotice";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import type { CatalogueItem } from "../../rules/records/catalogue-item";
import { BusyBlock } from "./BusyBlock";
import { CatalogueHeading } from "./CatalogueHeading";
import { sheetTexts as t } from "./catalogue-texts";
import { catalogueItemOf } from "./catalogue-view-params";
import { ItemFormFields } from "./ItemFormFields";
import { checkItemForm, formOf, type ItemForm } from "./item-form";
import { StockBox } from "./StockBox";
import { type FetchedVatOptions, startingVatCategory } from "./sheet-vat";
import { useCurrentItem } from "./use-current-item";
import { useLoad } from "./use-load";
import "./catalogue.css";

export function ItemSheetView({ params }: ScreenProps<"fiche">) {
  const { client } = useFrame();
  const item = useCurrentItem(catalogueItemOf(params.item));
  // The options are fetched once, when the sheet opens; a failure leaves the item's own category.
  const load = useCallback(
    (): Promise<FetchedVatOptions> =>
      client.vatCategories().then(
        (answer) => answer,
        () => "failed" as const,
      ),
    [client],
  );
  const options = useLoad(load);
  return (
    <section className="catalogue-view catalogue-sheet">
      <CatalogueHeading title={item?.label ?? t.newTitle} />
      {options.status === "ready" ? <Sheet item={item} options={options.value} /> : <BusyBlock />}
    </section>
  );
}

function Sheet({ item, options }: { readonly item: CatalogueItem | undefined; readonly options: FetchedVatOptions }) {
  const frame = useFrame();
  const { client } = frame;
  const [form, setForm] = useState<ItemForm>(() =>
    formOf(item, startingVatCategory(options, item?.vatCategory ?? "NORMAL")),
  );
  const submission = useSubmit(sheetWording);
  const withdrawn = item?.archived ?? false;
  const locked = submission.busy || withdrawn;

  const save = submission.submit(
    async () => {
      const checked = checkItemForm(form);
      if (!checked.ok) throw new FormRefusal(checked.message);
      const guard = frame.guard();
      if (item) {
        await client.updateItem(item.id, checked.item);
        frame.toast(t.saved);
        guard.go(view("catalogue"));
        return;
      }
      const created = await client.createItem(checked.item);
      frame.toast(t.added);
      guard.go(created.kind === "ARTICLE" ? view("fiche", { item: created }) : view("catalogue"));
    },
    { leavesView: true },
  );

  const switchWithdrawn = (current: CatalogueItem) =>
    submission.run(
      async () => {
        const guard = frame.guard();
        await (current.archived ? client.restoreItem(current.id) : client.archiveItem(current.id));
        frame.toast(t.saved);
        guard.go(view("catalogue"));
      },
      { leavesView: true },
    );

  return (
    <>
      {item?.stock && <StockBox item={item} stock={item.stock} />}
      <WarningNotice message={submission.error} />
      <form className="form catalogue-form" onSubmit={save} noValidate>
        <ItemFormFields
          form={form}
          onChange={(change: Partial<ItemForm>) => setForm((current) => ({ ...current, ...change }))}
          options={options}
          item={item}
          locked={locked}
        />
        <div className="button-row">
          {!withdrawn && (
            <button type="submit" className="button button--primary" disabled={submission.busy}>
              {t.save}
            </button>
          )}
          {item && (
            <button
              type="button"
              className="button"
              disabled={submission.busy}
              onClick={() => void switchWithdrawn(item)}
            >
              {item.archived ? t.restore : t.withdraw}
            </button>
          )}
          <button type="button" className="button" onClick={() => frame.goBack("catalogue")}>
            {t.back}
          </button>
        </div>
      </form>
    </>
  );
}

/** A check of the sheet that failed before anything was sent: its own sentence. */
class FormRefusal extends Error {}

function sheetWording(failure: unknown): string {
  return failure instanceof FormRefusal ? failure.message : errorMessage(failure);
}
