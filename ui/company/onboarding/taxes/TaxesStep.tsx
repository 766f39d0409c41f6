// The tax step ("Vos taux"): the questions, then the rates the service gives
// for the answers, confirmed exactly as shown.

import { type FormEvent, useState } from "react";
import { ApiError, errorMessage } from "../../../core/api";
import { useSubmit } from "../../../core/frame/forms/use-submit";
import { WarningNotice } from "../../../core/frame/forms/WarningNotice";
import { useFrame } from "../../../core/frame/frame-context";
import type { Territory } from "../../../rules/identifiers/territories";
import type { RateRow } from "../../../rules/taxes/rate-rows";
import type { TaxAnswers } from "../../../rules/taxes/tax-answers";
import { TAX_MESSAGES } from "../../../rules/taxes/tax-messages";
import { onboardingTexts } from "../onboarding-texts";
import { StepHeading } from "../StepHeading";
import type { StepProps } from "../step-props";
import { RatesScreen } from "./RatesScreen";
import { TaxQuestions } from "./TaxQuestions";
import { initialTaxForm, taxAnswersOf } from "./tax-questions";
import { taxTexts as t } from "./tax-texts";

interface Preview {
  readonly status?: "OK" | "CANNOT_CONFIRM";
  readonly reason?: string;
  readonly rates?: readonly RateRow[];
  readonly isCorsica?: boolean;
}

type Screen =
  | { readonly kind: "questions" }
  | {
      readonly kind: "rates";
      readonly answers: TaxAnswers;
      readonly rates: readonly RateRow[];
      readonly corsica: boolean;
    };

export interface TaxesStepProps extends StepProps {
  /**
   * The controller's defaults: the territory of the identity's postal code,
   * whether that code is in Corsica, and the start of activity the last
   * lookup suggested.
   */
  readonly defaults: {
    readonly territory: Territory | null;
    readonly activityStart: string | null;
    readonly corsica: boolean;
  };
}

function confirmationFailure(failure: unknown): string {
  return failure instanceof ApiError && failure.status === 409 ? TAX_MESSAGES.ratesJustChanged : errorMessage(failure);
}

export function TaxesStep({ state, line, alone, onDone, onLeave, defaults }: TaxesStepProps) {
  const { client } = useFrame();
  const [form, setForm] = useState(() => initialTaxForm(alone ? (state.taxes?.answers ?? null) : null, defaults));
  const [screen, setScreen] = useState<Screen>({ kind: "questions" });
  const [notice, setNotice] = useState<string | null>(null);
  const work = useSubmit(confirmationFailure);

  const preview = (event: FormEvent) => {
    event.preventDefault();
    if (work.busy) return;
    const answers = taxAnswersOf(form);
    setNotice(answers === null ? t.answerEach : null);
    if (answers === null) return;
    void work.run(async () => {
      const answer = (await client.previewTaxes({ ...answers })) as Preview;
      if (answer.status === "OK") {
        setScreen({
          kind: "rates",
          answers,
          rates: answer.rates ?? [],
          corsica: (answer.isCorsica ?? defaults.corsica) && answers.territory === "FR_METRO",
        });
      } else {
        setNotice(t.reasons[answer.reason ?? ""] ?? errorMessage(null));
      }
    });
  };

  const later = () =>
    work.run(
      async () => {
        await client.deferTaxes();
        onDone();
      },
      { leavesView: true },
    );

  // A refused confirmation goes back to the questions with its message.
  const confirm = (answers: TaxAnswers, rates: readonly RateRow[]) =>
    work.run(
      async () => {
        try {
          await client.confirmTaxes({ answers: { ...answers }, rates });
        } catch (failure) {
          setScreen({ kind: "questions" });
          throw failure;
        }
        onDone();
      },
      { leavesView: true },
    );

  return (
    <section className="onboarding-step">
      <StepHeading title={onboardingTexts.stepTitles.TAXES} line={line} screen={screen.kind} />
      {screen.kind === "questions" ? (
        <form className="form onboarding-form" onSubmit={preview} noValidate>
          <TaxQuestions form={form} setForm={setForm} disabled={work.busy} />
          {notice && (
            <p className="notice notice--warning" role="alert">
              {notice}
            </p>
          )}
          <WarningNotice message={work.error} />
          <div className="button-row">
            <button type="submit" className="button button--primary" disabled={work.busy}>
              {t.showRates}
            </button>
            {alone ? (
              <button type="button" className="button" disabled={work.busy} onClick={onLeave}>
                {onboardingTexts.back}
              </button>
            ) : (
              <button type="button" className="button" disabled={work.busy} onClick={() => void later()}>
                {t.later}
              </button>
            )}
          </div>
        </form>
      ) : (
        <RatesScreen
          rates={screen.rates}
          corsica={screen.corsica}
          busy={work.busy}
          onConfirm={() => void confirm(screen.answers, screen.rates)}
          onCorrect={() => {
            work.clearError();
            setScreen({ kind: "questions" });
          }}
        />
      )}
    </section>
  );
}
