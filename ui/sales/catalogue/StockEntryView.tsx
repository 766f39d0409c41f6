// A reception or a recount (view `saisie`). Saving does not send anything
// yet: the entry waits five seconds in the scheduled-actions bar, where
// "Annuler" still stops it, and the item's sheet is shown again; when the
// delay is over the entry is sent as typed, and an open sheet of the item
// takes the item the service returns.

import { type FormEvent, useEffect, useRef, useState } from "react";
import { useFrame } from "../../core/frame/frame-context";
import { withFreshRecord } from "../../core/frame/open-view-updates";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { scheduledOperations, useScheduledActions } from "../../core/scheduled";
import { quantityWithUnit } from "../../rules/amounts/quantities";
import { UNIT_NAMES } from "../../rules/amounts/units";
import type { CatalogueItem } from "../../rules/records/catalogue-item";
import { CatalogueHeading } from "./CatalogueHeading";
import { entryTexts as t } from "./catalogue-texts";
import { catalogueItemOf } from "./catalogue-view-params";
import { entryRefusal, NOTE_MAX, QUANTITY_MAX_CHARS, recountDifference } from "./stock-entry";
import "./catalogue.css";

export function StockEntryView({ params }: ScreenProps<"saisie">) {
  const item = catalogueItemOf(params.item);
  if (!item) return null;
  return <StockEntry item={item} mode={params.mode} />;
}

function StockEntry({ item, mode }: { readonly item: CatalogueItem; readonly mode: "reception" | "recount" }) {
  const frame = useFrame();
  const { client } = frame;
  const { schedule } = useScheduledActions();
  const [quantity, setQuantity] = useState("");
  const [note, setNote] = useState("");
  const [refusal, setRefusal] = useState<string | null>(null);
  const field = useRef<HTMLInputElement>(null);
  const physicalMilli = item.stock?.physicalMilli ?? 0;

  useEffect(() => {
    field.current?.focus();
  }, []);

  const save = (event: FormEvent) => {
    event.preventDefault();
    const refused = entryRefusal(quantity, item.unit, mode);
    setRefusal(refused);
    if (refused !== null) {
      field.current?.focus();
      return;
    }
    const typed = quantity.trim();
    const kept = note.trim() === "" ? null : note.trim();
    schedule(
      scheduledOperations.stockEntry.entry({
        run: () =>
          mode === "reception"
            ? client.reception(item.id, { quantity: typed, note: kept })
            : client.recount(item.id, { counted: typed, note: kept }),
        onSuccess: (fresh) =>
          frame.patchView((current) => withFreshRecord(current, { type: "catalogItem", id: item.id, item: fresh })),
      }),
    );
    frame.navigate(view("fiche", { item }));
  };

  const difference = mode === "recount" ? recountDifference(quantity, item.unit, physicalMilli) : null;
  const plural = UNIT_NAMES[item.unit].plural;
  return (
    <section className="catalogue-view catalogue-entry">
      <CatalogueHeading
        title={mode === "reception" ? t.receptionTitle : t.recountTitle}
        subtitle={item.label}
        takesFocus={false}
      />
      <form className="form catalogue-form" onSubmit={save} noValidate>
        {mode === "recount" && (
          <p className="page-text figures">{t.recorded(quantityWithUnit(physicalMilli, item.unit))}</p>
        )}
        <label className="field catalogue-field--short">
          <span className="field__label">{`${mode === "reception" ? t.received : t.counted} (${plural})`}</span>
          <input
            ref={field}
            className="field__input figures"
            name="quantity"
            inputMode="decimal"
            autoComplete="off"
            maxLength={QUANTITY_MAX_CHARS}
            aria-invalid={refusal !== null}
            aria-describedby={refusal !== null ? "catalogue-entry-refusal" : undefined}
            value={quantity}
            onChange={(e) => {
              setQuantity(e.target.value);
              setRefusal(null);
            }}
          />
        </label>
        {difference !== null && (
          <p className="catalogue-entry__difference figures" aria-live="polite">
            {difference}
          </p>
        )}
        {refusal !== null && (
          <p className="notice notice--warning" role="alert" id="catalogue-entry-refusal">
            {refusal}
          </p>
        )}
        <label className="field">
          <span className="field__label">{t.note}</span>
          <input
            className="field__input"
            name="note"
            maxLength={NOTE_MAX}
            value={note}
            onChange={(e) => setNote(e.target.value)}
          />
        </label>
        <div className="button-row">
          <button type="submit" className="button button--primary">
            {t.save}
          </button>
          <button type="button" className="button" onClick={() => frame.navigate(view("fiche", { item }))}>
            {t.back}
          </button>
        </div>
      </form>
    </section>
  );
}
