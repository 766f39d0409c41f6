// The onboarding (view `parcours`): the step the service names next, one
// after the other until the walk is done, or one step alone (`only`) that
// then returns to `then` or the home.

import { useCallback, useEffect, useRef, useState } from "react";
import { errorMessage } from "../../core/api";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { isCorsica, territoryOfPostalCode } from "../../rules/identifiers/postal-code";
import { AccountantStep } from "./accountant/AccountantStep";
import { IdentityStep } from "./identity/IdentityStep";
import { MemoryStep } from "./memory/MemoryStep";
import { type OnboardingState, readOnboardingState, type Step } from "./onboarding-state";
import { onboardingTexts as t } from "./onboarding-texts";
import { StepHeading } from "./StepHeading";
import { SignatureStep } from "./signature/SignatureStep";
import { stepLine } from "./step-numbers";
import type { StepProps } from "./step-props";
import { TaxesStep } from "./taxes/TaxesStep";
import { TradePackStep } from "./trade-pack/TradePackStep";
import "./onboarding.css";

type Phase =
  | { readonly kind: "loading" }
  | { readonly kind: "failed"; readonly message: string }
  | { readonly kind: "step"; readonly step: Step; readonly state: OnboardingState; readonly shown: number };

export function OnboardingView({ params }: ScreenProps<"parcours">) {
  const frame = useFrame();
  const { client } = frame;
  const only = params.only ?? null;
  const then = params.then;
  const [phase, setPhase] = useState<Phase>({ kind: "loading" });
  // The start of activity suggested by the last lookup of this walk.
  const suggestedStart = useRef<string | null>(null);
  const shown = useRef(0);

  const finish = useCallback(() => {
    if (only) frame.goBack(then ?? "accueil");
    else void frame.loadHome();
  }, [frame, only, then]);

  const load = useCallback(async () => {
    setPhase({ kind: "loading" });
    let state: OnboardingState;
    try {
      state = readOnboardingState(await client.onboarding());
    } catch (failure) {
      setPhase({ kind: "failed", message: errorMessage(failure) });
      return;
    }
    const step = only ?? state.nextStep;
    if (!only && (state.completed || step === null)) {
      void frame.loadHome();
      return;
    }
    shown.current += 1;
    setPhase({ kind: "step", step: step ?? "IDENTITY", state, shown: shown.current });
  }, [client, frame, only]);

  // biome-ignore lint/correctness/useExhaustiveDependencies: the state is read once when the view opens
  useEffect(() => {
    void load();
  }, []);

  if (phase.kind === "loading") return <div className="page-busy" aria-busy="true" />;
  if (phase.kind === "failed") {
    return (
      <section className="onboarding-step">
        <StepHeading title={t.failureTitle} line={null} />
        <p className="notice notice--warning" role="alert">
          {phase.message}
        </p>
        <div className="button-row">
          <button type="button" className="button button--primary" onClick={() => void load()}>
            {t.retry}
          </button>
        </div>
      </section>
    );
  }

  const { step, state } = phase;
  const props: StepProps = {
    state,
    line: stepLine(step, only !== null),
    alone: only !== null,
    onDone: only ? finish : () => void load(),
    onLeave: finish,
  };
  const postalCode = state.identity?.postalCode ?? "";
  switch (step) {
    case "IDENTITY":
      return (
        <IdentityStep
          key={phase.shown}
          {...props}
          onSuggestedStart={(start) => {
            suggestedStart.current = start;
          }}
        />
      );
    case "TRADE_PACK":
      return <TradePackStep key={phase.shown} {...props} />;
    case "TAXES":
      return (
        <TaxesStep
          key={phase.shown}
          {...props}
          defaults={{
            territory: territoryOfPostalCode(postalCode),
            activityStart: suggestedStart.current,
            corsica: isCorsica(postalCode),
          }}
        />
      );
    case "ACCOUNTANT":
      return <AccountantStep key={phase.shown} {...props} />;
    case "MEMORY":
      return <MemoryStep key={phase.shown} {...props} />;
    case "SIGNATURE":
      return <SignatureStep key={phase.shown} {...props} />;
  }
}
