// The fields of an item's sheet, in their order, with their labels and help.
// Kind and unit are locked once stock has been recorded; the whole set is
// locked while saving and for a withdrawn item.

import { UNIT_NAMES, UNITS, type Unit } from "../../rules/amounts/units";
import type { CatalogueItem } from "../../rules/records/catalogue-item";
import { isVatCategory } from "../../rules/taxes/vat-categories";
import type { CatalogueKind } from "../../rules/vocabularies/sale-natures";
import { sheetTexts as t } from "./catalogue-texts";
import { type ItemForm, LABEL_MAX, priceLabel, REFERENCE_MAX, RESTOCK_MAX_CHARS } from "./item-form";
import { type FetchedVatOptions, sheetVat } from "./sheet-vat";
import { offersUsualLength, usualLengthChoices, usualLengthLabel, usualLengthText } from "./usual-lengths";

export interface ItemFormFieldsProps {
  readonly form: ItemForm;
  readonly onChange: (change: Partial<ItemForm>) => void;
  readonly options: FetchedVatOptions;
  readonly item: CatalogueItem | undefined;
  readonly locked: boolean;
}

const KINDS: readonly [CatalogueKind, string][] = [
  ["ARTICLE", t.article],
  ["PRESTATION", t.service],
];

export function ItemFormFields({ form, onChange, options, item, locked }: ItemFormFieldsProps) {
  const frozen = item?.hasMovements ?? false;
  const vat = sheetVat(options, form.vatCategory);
  return (
    <fieldset className="catalogue-fields" disabled={locked}>
      <fieldset className="catalogue-choice" disabled={frozen}>
        <legend className="field__label">{t.kind}</legend>
        {KINDS.map(([kind, label]) => (
          <label key={kind} className="catalogue-choice__option">
            <input
              type="radio"
              name="kind"
              value={kind}
              checked={form.kind === kind}
              onChange={() => onChange({ kind })}
            />
            <span>{label}</span>
          </label>
        ))}
      </fieldset>

      <label className="field">
        <span className="field__label">{t.label}</span>
        <input
          className="field__input"
          name="label"
          maxLength={LABEL_MAX}
          value={form.label}
          onChange={(e) => onChange({ label: e.target.value })}
        />
      </label>

      <label className="field">
        <span className="field__label">{t.reference}</span>
        <input
          className="field__input"
          name="reference"
          maxLength={REFERENCE_MAX}
          value={form.reference}
          onChange={(e) => onChange({ reference: e.target.value })}
        />
      </label>

      <div className="field">
        <label className="field__label" htmlFor="catalogue-unit">
          {t.unit}
        </label>
        <select
          id="catalogue-unit"
          className="field__input"
          value={form.unit}
          disabled={frozen}
          aria-describedby={frozen ? "catalogue-frozen" : undefined}
          onChange={(e) => onChange({ unit: e.target.value as Unit })}
        >
          {UNITS.map((unit) => (
            <option key={unit} value={unit}>
              {UNIT_NAMES[unit].singular}
            </option>
          ))}
        </select>
        {frozen && (
          <p className="field__help" id="catalogue-frozen">
            {t.frozen}
          </p>
        )}
      </div>

      <label className="field catalogue-field--short">
        <span className="field__label">{priceLabel(form.unit)}</span>
        <input
          className="field__input figures"
          name="unitPrice"
          inputMode="decimal"
          value={form.priceText}
          onChange={(e) => onChange({ priceText: e.target.value })}
        />
      </label>

      {vat.shown && (
        <div className="field">
          <label className="field__label" htmlFor="catalogue-vat">
            {t.vat}
          </label>
          <select
            id="catalogue-vat"
            className="field__input"
            value={form.vatCategory ?? ""}
            aria-describedby={vat.unconfirmed ? "catalogue-vat-note" : undefined}
            onChange={(e) => onChange({ vatCategory: isVatCategory(e.target.value) ? e.target.value : null })}
          >
            {vat.choices.map((choice) => (
              <option key={choice.category ?? ""} value={choice.category ?? ""}>
                {choice.text}
              </option>
            ))}
          </select>
          {vat.unconfirmed && (
            <p className="field__help" id="catalogue-vat-note">
              {t.vatUnconfirmed}
            </p>
          )}
        </div>
      )}

      <label className="field catalogue-field--short">
        <span className="field__label">{t.purchase}</span>
        <input
          className="field__input figures"
          name="purchasePrice"
          inputMode="decimal"
          aria-describedby="catalogue-purchase-help"
          value={form.purchaseText}
          onChange={(e) => onChange({ purchaseText: e.target.value })}
        />
        <span className="field__help" id="catalogue-purchase-help">
          {t.purchaseHelp}
        </span>
      </label>

      <div className="field">
        <label className="catalogue-check">
          <input
            type="checkbox"
            name="onRequestLink"
            checked={form.onRequestLink}
            aria-describedby="catalogue-link-help"
            onChange={(e) => onChange({ onRequestLink: e.target.checked })}
          />
          <span>{t.requestLink}</span>
        </label>
        <p className="field__help" id="catalogue-link-help">
          {t.requestLinkHelp}
        </p>
      </div>

      {form.kind === "ARTICLE" && (
        <label className="field catalogue-field--short">
          <span className="field__label">{t.restock}</span>
          <input
            className="field__input figures"
            name="restockDays"
            inputMode="numeric"
            maxLength={RESTOCK_MAX_CHARS}
            value={form.restockText}
            onChange={(e) => onChange({ restockText: e.target.value })}
          />
        </label>
      )}

      {offersUsualLength(form.unit) && (
        <div className="field">
          <label className="field__label" htmlFor="catalogue-duration">
            {usualLengthLabel(form.unit)}
          </label>
          <select
            id="catalogue-duration"
            className="field__input"
            aria-describedby="catalogue-duration-help"
            value={form.durationMinutes === null ? "" : String(form.durationMinutes)}
            onChange={(e) => onChange({ durationMinutes: e.target.value === "" ? null : Number(e.target.value) })}
          >
            <option value="">{t.durationEmpty}</option>
            {usualLengthChoices(item?.durationMinutes ?? null).map((minutes) => (
              <option key={minutes} value={String(minutes)}>
                {usualLengthText(minutes)}
              </option>
            ))}
          </select>
          <p className="field__help" id="catalogue-duration-help">
            {t.durationHelp}
          </p>
        </div>
      )}
    </fieldset>
  );
}
