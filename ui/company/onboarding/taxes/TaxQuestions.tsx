// The tax questions that apply, in their order.

import type { Dispatch, SetStateAction } from "react";
import { ChoiceGroup } from "../ChoiceGroup";
import {
  ACTIVITY_CHOICES,
  activityStartLabel,
  CATEGORY_CHOICES,
  GOODS_TOO_CHOICES,
  RHYTHM_CHOICES,
  SERVICES_TOO_CHOICES,
  type TaxForm,
  TERRITORY_CHOICES,
  VAT_CHOICES,
  visibleQuestions,
  withActivity,
  YES_NO,
} from "./tax-questions";
import { taxTexts as t } from "./tax-texts";

export function TaxQuestions({
  form,
  setForm,
  disabled,
}: {
  readonly form: TaxForm;
  readonly setForm: Dispatch<SetStateAction<TaxForm>>;
  readonly disabled: boolean;
}) {
  const set = (change: Partial<TaxForm>) => setForm((current) => ({ ...current, ...change }));
  return (
    <>
      {visibleQuestions(form).map((question) => {
        switch (question) {
          case "territory":
            return (
              <ChoiceGroup
                key={question}
                question={t.territory}
                choices={TERRITORY_CHOICES}
                value={form.territory}
                onChoose={(territory) => set({ territory })}
                note={t.territoryNote}
                disabled={disabled}
              />
            );
          case "micro":
            return (
              <ChoiceGroup
                key={question}
                question={t.micro}
                choices={YES_NO}
                value={form.isMicro}
                onChoose={(isMicro) => set({ isMicro })}
                disabled={disabled}
              />
            );
          case "activity":
            return (
              <ChoiceGroup
                key={question}
                question={t.activity}
                choices={ACTIVITY_CHOICES}
                value={form.microActivity}
                onChoose={(activity) => setForm((current) => withActivity(current, activity))}
                disabled={disabled}
              />
            );
          case "servicesToo":
          case "goodsToo":
            return (
              <ChoiceGroup
                key={question}
                question={question === "servicesToo" ? t.servicesToo : t.goodsToo}
                choices={question === "servicesToo" ? SERVICES_TOO_CHOICES : GOODS_TOO_CHOICES}
                value={form.secondActivity}
                onChoose={(secondActivity) => set({ secondActivity })}
                disabled={disabled}
              />
            );
          case "rhythm":
            return (
              <ChoiceGroup
                key={question}
                question={t.rhythm}
                choices={RHYTHM_CHOICES}
                value={form.declarationPeriod}
                onChoose={(declarationPeriod) => set({ declarationPeriod })}
                disabled={disabled}
              />
            );
          case "category":
            return (
              <ChoiceGroup
                key={question}
                question={t.category}
                choices={CATEGORY_CHOICES}
                value={form.cfpCategory}
                onChoose={(cfpCategory) => set({ cfpCategory })}
                disabled={disabled}
              />
            );
          case "incomeTax":
            return (
              <ChoiceGroup
                key={question}
                question={t.incomeTax}
                choices={YES_NO}
                value={form.vlOption}
                onChoose={(vlOption) => set({ vlOption })}
                disabled={disabled}
              />
            );
          case "activityStart":
            return (
              <label key={question} className="field">
                <span className="field__label">{activityStartLabel(form.territory)}</span>
                <input
                  className="field__input figures"
                  type="date"
                  name="activityStart"
                  min="1900-01-01"
                  max="2099-12-31"
                  value={form.activityStart}
                  disabled={disabled}
                  onChange={(e) => set({ activityStart: e.target.value })}
                />
              </label>
            );
          case "vat":
            return (
              <ChoiceGroup
                key={question}
                question={t.vat}
                choices={VAT_CHOICES}
                value={form.chargesVat}
                onChoose={(chargesVat) => set({ chargesVat })}
                disabled={disabled}
              />
            );
        }
        return null;
      })}
    </>
  );
}
