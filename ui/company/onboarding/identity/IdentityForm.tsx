// The identity form: the notice of the lookup, the five texts and the legal
// form; "Continuer" checks, then saves.

import { type FormEvent, useState } from "react";
import { useSubmit } from "../../../core/frame/forms/use-submit";
import { WarningNotice } from "../../../core/frame/forms/WarningNotice";
import { useFrame } from "../../../core/frame/frame-context";
import { LEGAL_FORMS } from "../../../rules/identifiers/legal-forms";
import { onboardingTexts } from "../onboarding-texts";
import {
  formNotice,
  type IdentityField,
  type IdentityFormValues,
  type IdentityOrigin,
  type IdentityPrefill,
  identityFormProblem,
  identityToSave,
  type LookupStatus,
} from "./identity-form";
import { identityTexts as t } from "./identity-texts";

export interface IdentityFormProps {
  readonly origin: IdentityOrigin;
  readonly reason: LookupStatus | null;
  readonly initial: IdentityFormValues;
  readonly prefill: IdentityPrefill;
  readonly onSaved: () => void;
  readonly onBack: () => void;
}

const TEXT_FIELDS: readonly { field: Exclude<IdentityField, "legalForm">; label: string; max: number }[] = [
  { field: "legalName", label: t.legalName, max: 200 },
  { field: "addressLine1", label: t.addressLine1, max: 200 },
  { field: "addressLine2", label: t.addressLine2, max: 200 },
  { field: "postalCode", label: t.postalCode, max: 5 },
  { field: "city", label: t.city, max: 100 },
];

export function IdentityForm({ origin, reason, initial, prefill, onSaved, onBack }: IdentityFormProps) {
  const { client } = useFrame();
  const [values, setValues] = useState(initial);
  const [problem, setProblem] = useState<{ field: IdentityField; message: string } | null>(null);
  const save = useSubmit("general");
  const notice = formNotice(origin, reason);
  const set = (field: IdentityField, value: string) => {
    setValues((current) => ({ ...current, [field]: value }));
    setProblem(null);
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (save.busy) return;
    const found = identityFormProblem(values);
    setProblem(found);
    if (found) {
      document.getElementById(`identity-${found.field}`)?.focus();
      return;
    }
    void save.run(
      async () => {
        await client.saveIdentity({ ...identityToSave(values, prefill, origin) });
        onSaved();
      },
      { leavesView: true },
    );
  };

  const error = (field: IdentityField) =>
    problem?.field === field ? (
      <p className="field__problem" role="alert" id={`identity-${field}-error`}>
        {problem.message}
      </p>
    ) : null;

  return (
    <form className="form onboarding-form" onSubmit={submit} noValidate>
      {notice && <p className="notice">{notice}</p>}
      {TEXT_FIELDS.map(({ field, label, max }) => (
        <div key={field} className="field-with-error">
          <label className="field">
            <span className="field__label">{label}</span>
            <input
              id={`identity-${field}`}
              className={field === "postalCode" ? "field__input figures" : "field__input"}
              inputMode={field === "postalCode" ? "numeric" : undefined}
              maxLength={max}
              aria-invalid={problem?.field === field}
              aria-describedby={problem?.field === field ? `identity-${field}-error` : undefined}
              value={values[field]}
              disabled={save.busy}
              onChange={(e) => set(field, e.target.value)}
            />
          </label>
          {error(field)}
        </div>
      ))}
      <div className="field-with-error">
        <label className="field">
          <span className="field__label">{t.legalForm}</span>
          <select
            id="identity-legalForm"
            className="field__input"
            value={values.legalForm}
            aria-invalid={problem?.field === "legalForm"}
            disabled={save.busy}
            onChange={(e) => set("legalForm", e.target.value)}
          >
            {values.legalForm === "" && <option value="">{t.legalFormUnchosen}</option>}
            {LEGAL_FORMS.map((form) => (
              <option key={form.code} value={form.code}>
                {form.label}
              </option>
            ))}
          </select>
        </label>
        {error("legalForm")}
      </div>
      <WarningNotice message={save.error} />
      <div className="button-row">
        <button type="submit" className="button button--primary" disabled={save.busy}>
          {onboardingTexts.continue}
        </button>
      </div>
      <button type="button" className="link-button" onClick={onBack} disabled={save.busy}>
        {t.backToSiret}
      </button>
    </form>
  );
}
