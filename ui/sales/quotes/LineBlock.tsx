// One line of the editor: "Ligne n" with its designation, quantity, unit,
// price and VAT choice, then its total (or its message) and "Retirer".
// Memoised: typing in one line draws only that one.

import { memo, useId } from "react";
import { UNIT_NAMES, UNITS, type Unit } from "../../rules/amounts/units";
import { type VatChoice, vatChoices } from "../../rules/lines/new-line";
import type { TypedLineCheck } from "../../rules/lines/typed-line";
import type { VatCategory, VatCategoryOptions } from "../../rules/taxes/vat-categories";
import { LINE_NATURE_LABELS, LINE_NATURES, type LineNature } from "../../rules/vocabularies/sale-natures";
import type { EditableLine } from "./editable-lines";
import { editorTexts as t } from "./quote-texts";

export interface LineBlockProps {
  readonly line: EditableLine;
  readonly position: number;
  readonly check: TypedLineCheck;
  /** The VAT options, or null while they are not loaded. */
  readonly options: VatCategoryOptions | null;
  readonly showVat: boolean;
  readonly onChange: (key: string, patch: Partial<EditableLine>) => void;
  readonly onRemove: (key: string) => void;
  /** Invoice lines: what the line sells, fixed for a catalogue line, else chosen with `onNature`. */
  readonly nature?: LineNature;
  readonly onNature?: (key: string, nature: LineNature) => void;
  /** The labels around the fields ("Nature" on invoices). */
  readonly natureLabel?: string;
}

function lineVatChoices(options: VatCategoryOptions | null, category: VatCategory): readonly VatChoice[] {
  // Before the options are loaded, the line's own category alone.
  if (options === null) return [{ category, text: t.vat }];
  return vatChoices(options.options, category);
}

export const LineBlock = memo(function LineBlock({
  line,
  position,
  check,
  options,
  showVat,
  onChange,
  onRemove,
  nature,
  onNature,
  natureLabel,
}: LineBlockProps) {
  const id = useId();
  const titleId = `${id}-title`;
  const resultId = `${id}-result`;
  const choices = showVat ? lineVatChoices(options, line.vatCategory) : [];
  const vatValue = choices.some((c) => c.category === line.vatCategory) ? line.vatCategory : "";
  const zero = check.ok && check.unitPriceCents === 0;
  return (
    // biome-ignore lint/a11y/useSemanticElements: a fieldset's layout cannot be contained, and a quote has up to 200 lines
    <div role="group" className="quote-line" aria-labelledby={titleId}>
      <h3 id={titleId} className="quote-line__title">
        {t.lineTitle(position)}
      </h3>
      <div className="field quote-line__label">
        <label className="field__label" htmlFor={`${id}-label`}>
          {t.label}
        </label>
        <input
          id={`${id}-label`}
          className="field__input"
          maxLength={200}
          value={line.label}
          onChange={(event) => onChange(line.key, { label: event.target.value })}
        />
        {zero && <p className="quote-line__zero tone-pending">{t.zeroPrice}</p>}
      </div>
      <div className="quote-line__figures">
        <div className="field">
          <label className="field__label" htmlFor={`${id}-qty`}>
            {t.quantity}
          </label>
          <input
            id={`${id}-qty`}
            className="field__input figures"
            inputMode="decimal"
            autoComplete="off"
            value={line.qty}
            aria-describedby={resultId}
            onChange={(event) => onChange(line.key, { qty: event.target.value })}
          />
        </div>
        <div className="field">
          {line.catalogItemId !== null ? (
            <>
              <span className="field__label">{t.unit}</span>
              <span className="quote-line__unit">{UNIT_NAMES[line.unit].singular}</span>
            </>
          ) : (
            <>
              <label className="field__label" htmlFor={`${id}-unit`}>
                {t.unit}
              </label>
              <select
                id={`${id}-unit`}
                className="field__input"
                value={line.unit}
                onChange={(event) => onChange(line.key, { unit: event.target.value as Unit })}
              >
                {UNITS.map((unit) => (
                  <option key={unit} value={unit}>
                    {UNIT_NAMES[unit].singular}
                  </option>
                ))}
              </select>
            </>
          )}
        </div>
        <div className="field">
          <label className="field__label" htmlFor={`${id}-price`}>
            {t.price}
          </label>
          <input
            id={`${id}-price`}
            className="field__input figures"
            inputMode="decimal"
            autoComplete="off"
            value={line.price}
            aria-describedby={resultId}
            onChange={(event) => onChange(line.key, { price: event.target.value })}
          />
        </div>
        {showVat && (
          <div className="field quote-line__vat">
            <label className="field__label" htmlFor={`${id}-vat`}>
              {t.vat}
            </label>
            <select
              id={`${id}-vat`}
              className="field__input"
              value={vatValue}
              disabled={options === null}
              onChange={(event) => {
                if (event.target.value !== "") onChange(line.key, { vatCategory: event.target.value as VatCategory });
              }}
            >
              {choices.map((choice) => (
                <option key={choice.category ?? ""} value={choice.category ?? ""}>
                  {choice.text}
                </option>
              ))}
            </select>
          </div>
        )}
        {nature !== undefined && (
          <div className="field quote-line__nature">
            {line.catalogItemId !== null || !onNature ? (
              <>
                <span className="field__label">{natureLabel}</span>
                <span className="quote-line__unit">{LINE_NATURE_LABELS[nature]}</span>
              </>
            ) : (
              <>
                <label className="field__label" htmlFor={`${id}-nature`}>
                  {natureLabel}
                </label>
                <select
                  id={`${id}-nature`}
                  className="field__input"
                  value={nature}
                  onChange={(event) => onNature(line.key, event.target.value as LineNature)}
                >
                  {LINE_NATURES.map((choice) => (
                    <option key={choice} value={choice}>
                      {LINE_NATURE_LABELS[choice]}
                    </option>
                  ))}
                </select>
              </>
            )}
          </div>
        )}
      </div>
      <div className="quote-line__end">
        <p id={resultId} className={check.ok ? "quote-line__total figures" : "quote-line__problem"}>
          {check.ok ? check.text : check.message}
        </p>
        <button type="button" className="link-button" onClick={() => onRemove(line.key)}>
          {t.remove}
        </button>
      </div>
    </div>
  );
});
