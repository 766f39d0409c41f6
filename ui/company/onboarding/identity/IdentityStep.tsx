// The identity step ("Votre entreprise"): the SIRET search, then the
// directory's card or the form.

import { useState } from "react";
import { ApiError } from "../../../core/api";
import { useSubmit } from "../../../core/frame/forms/use-submit";
import { useFrame } from "../../../core/frame/frame-context";
import { normalizeSiret } from "../../../rules/identifiers/siret";
import { onboardingTexts } from "../onboarding-texts";
import { StepHeading } from "../StepHeading";
import type { StepProps } from "../step-props";
import { IdentityCard } from "./IdentityCard";
import { IdentityForm } from "./IdentityForm";
import {
  type IdentityFormValues,
  type IdentityOrigin,
  type IdentityPrefill,
  type ListedIdentity,
  type LookupStatus,
  prefilledForm,
} from "./identity-form";
import { SiretSearch } from "./SiretSearch";

type Screen =
  | { readonly kind: "siret" }
  | { readonly kind: "card"; readonly identity: ListedIdentity; readonly siret: string }
  | {
      readonly kind: "form";
      readonly origin: IdentityOrigin;
      readonly reason: LookupStatus | null;
      readonly values: IdentityFormValues;
      readonly prefill: IdentityPrefill;
    };

interface LookupAnswer {
  readonly status?: LookupStatus;
  readonly identity?: ListedIdentity | null;
  readonly suggestedActivityStart?: string | null;
}

export interface IdentityStepProps extends StepProps {
  /** The start of activity the last lookup suggested. */
  readonly onSuggestedStart: (start: string | null) => void;
}

export function IdentityStep({ state, line, alone, onDone, onLeave, onSuggestedStart }: IdentityStepProps) {
  const { client } = useFrame();
  const saved = state.identity;
  const [typed, setTyped] = useState(alone ? (saved?.siret ?? "") : "");
  const [invalid, setInvalid] = useState(false);
  const [screen, setScreen] = useState<Screen>({ kind: "siret" });
  const search = useSubmit("general");

  const openForm = (
    origin: IdentityOrigin,
    reason: LookupStatus | null,
    identity: ListedIdentity | null,
    siret: string | null,
  ) => setScreen({ kind: "form", origin, reason, ...prefilledForm(identity, siret) });

  const lookUp = search.submit(async () => {
    const siret = normalizeSiret(typed);
    setInvalid(siret === null);
    if (siret === null) return;
    let answer: LookupAnswer;
    try {
      answer = (await client.lookup(siret)) as LookupAnswer;
    } catch (failure) {
      if (failure instanceof ApiError && failure.status === 429) {
        openForm("lookup", "UNAVAILABLE", null, siret);
        return;
      }
      throw failure;
    }
    onSuggestedStart(answer.suggestedActivityStart ?? null);
    const status = answer.status ?? "UNAVAILABLE";
    if (status === "FOUND" && answer.identity) {
      setScreen({ kind: "card", identity: answer.identity, siret });
    } else {
      openForm("lookup", status, answer.identity ?? null, siret);
    }
  });

  // Opened alone on a saved identity without SIRET, the form starts from it.
  const withoutSiret = () => openForm("noSiret", null, alone && saved && saved.siret === null ? saved : null, null);

  return (
    <section className="onboarding-step">
      <StepHeading title={onboardingTexts.stepTitles.IDENTITY} line={line} screen={screen.kind} />
      {screen.kind === "siret" && (
        <SiretSearch
          typed={typed}
          onTyped={(value) => {
            setTyped(value);
            setInvalid(false);
          }}
          invalid={invalid}
          busy={search.busy}
          error={search.error}
          onSearch={lookUp}
          onNoSiret={withoutSiret}
          onLeave={alone ? onLeave : null}
        />
      )}
      {screen.kind === "card" && (
        <IdentityCard
          identity={screen.identity}
          siret={screen.siret}
          onSaved={onDone}
          onCorrect={() => openForm("correction", null, screen.identity, screen.siret)}
        />
      )}
      {screen.kind === "form" && (
        <IdentityForm
          key={`${screen.origin}-${screen.reason}`}
          origin={screen.origin}
          reason={screen.reason}
          initial={screen.values}
          prefill={screen.prefill}
          onSaved={onDone}
          onBack={() => setScreen({ kind: "siret" })}
        />
      )}
    </section>
  );
}
