// The accountant step ("Votre comptable"): whether the company has one.

import { type FormEvent, useState } from "react";
import { useSubmit } from "../../../core/frame/forms/use-submit";
import { WarningNotice } from "../../../core/frame/forms/WarningNotice";
import { useFrame } from "../../../core/frame/frame-context";
import { ChoiceGroup } from "../ChoiceGroup";
import { onboardingTexts } from "../onboarding-texts";
import { StepHeading } from "../StepHeading";
import type { StepProps } from "../step-props";

export const accountantTexts = {
  question: "Avez-vous un expert-comptable ?",
  yes: "Oui",
  no: "Non",
  choose: "Choisissez une réponse.",
} as const;
const t = accountantTexts;

export function AccountantStep({ state, line, onDone }: StepProps) {
  const { client } = useFrame();
  const [answer, setAnswer] = useState<boolean | null>(state.hasAccountant);
  const [missing, setMissing] = useState(false);
  const save = useSubmit("general");

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (save.busy) return;
    setMissing(answer === null);
    if (answer === null) return;
    void save.run(
      async () => {
        await client.saveAccountant({ hasAccountant: answer });
        onDone();
      },
      { leavesView: true },
    );
  };

  return (
    <section className="onboarding-step">
      <StepHeading title={onboardingTexts.stepTitles.ACCOUNTANT} line={line} />
      <form className="form onboarding-form" onSubmit={submit} noValidate>
        <ChoiceGroup
          question={t.question}
          choices={[
            { value: true, label: t.yes },
            { value: false, label: t.no },
          ]}
          value={answer}
          disabled={save.busy}
          onChoose={(value) => {
            setAnswer(value);
            setMissing(false);
          }}
        />
        {missing && (
          <p className="field__problem" role="alert">
            {t.choose}
          </p>
        )}
        <WarningNotice message={save.error} />
        <div className="button-row">
          <button type="submit" className="button button--primary" disabled={save.busy}>
            {onboardingTexts.continue}
          </button>
        </div>
      </form>
    </section>
  );
}
