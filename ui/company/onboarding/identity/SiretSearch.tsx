// The SIRET screen of the identity step: the number, "Rechercher", and the
// way on without a SIRET.

import type { FormEvent } from "react";
import { WarningNotice } from "../../../core/frame/forms/WarningNotice";
import { onboardingTexts } from "../onboarding-texts";
import { identityTexts as t } from "./identity-texts";

export interface SiretSearchProps {
  readonly typed: string;
  readonly onTyped: (value: string) => void;
  readonly invalid: boolean;
  readonly busy: boolean;
  readonly error: string | null;
  readonly onSearch: (event: FormEvent) => void;
  readonly onNoSiret: () => void;
  /** "Retour", when the step is opened alone. */
  readonly onLeave: (() => void) | null;
}

export function SiretSearch({ typed, onTyped, invalid, busy, error, onSearch, onNoSiret, onLeave }: SiretSearchProps) {
  return (
    <form className="form onboarding-form" onSubmit={onSearch} noValidate>
      <label className="field">
        <span className="field__label">{t.siretLabel}</span>
        <input
          className="field__input figures"
          name="siret"
          inputMode="numeric"
          autoComplete="off"
          maxLength={30}
          aria-invalid={invalid}
          aria-describedby="siret-note"
          value={typed}
          onChange={(e) => onTyped(e.target.value)}
        />
        <span className="field__help" id="siret-note">
          {t.siretNote}
        </span>
      </label>
      {invalid && (
        <p className="field__problem" role="alert">
          {t.siretInvalid}
        </p>
      )}
      <WarningNotice message={error} />
      <div className="button-row">
        <button type="submit" className="button button--primary" disabled={busy}>
          {t.search}
        </button>
        {onLeave && (
          <button type="button" className="button" onClick={onLeave}>
            {onboardingTexts.back}
          </button>
        )}
      </div>
      <button type="button" className="link-button" onClick={onNoSiret} disabled={busy}>
        {t.noSiret}
      </button>
    </form>
  );
}
