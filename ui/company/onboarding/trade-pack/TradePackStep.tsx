// The trade pack step ("Votre métier"): how the company names its jobs,
// preselected from its activity code when that suggests one.

import { type FormEvent, useState } from "react";
import { useSubmit } from "../../../core/frame/forms/use-submit";
import { WarningNotice } from "../../../core/frame/forms/WarningNotice";
import { useFrame } from "../../../core/frame/frame-context";
import {
  TRADE_PACKS,
  type TradePack,
  tradePackOfActivity,
  tradePackWords,
} from "../../../rules/trade-packs/trade-packs";
import { ChoiceGroup } from "../ChoiceGroup";
import { onboardingTexts } from "../onboarding-texts";
import { StepHeading } from "../StepHeading";
import type { StepProps } from "../step-props";

export const tradePackTexts = {
  suggestionStart: "D'après votre activité, vos travaux s'appellent des ",
  suggestionEnd: ". Vous pouvez changer.",
  question: "Comment appelez-vous vos travaux ?",
  choose: "Choisissez comment s'appellent vos travaux.",
} as const;
const t = tradePackTexts;

export function TradePackStep({ state, line, onDone }: StepProps) {
  const { client } = useFrame();
  const identity = state.identity;
  const suggested =
    identity?.nafCode && identity.nafNomenclature
      ? tradePackOfActivity(identity.nafNomenclature, identity.nafCode)
      : null;
  const [pack, setPack] = useState<TradePack | null>(suggested ?? state.tradePack);
  const [missing, setMissing] = useState(false);
  const save = useSubmit("general");

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (save.busy) return;
    setMissing(pack === null);
    if (pack === null) return;
    void save.run(
      async () => {
        await client.saveTradePack({ tradePack: pack });
        onDone();
      },
      { leavesView: true },
    );
  };

  return (
    <section className="onboarding-step">
      <StepHeading title={onboardingTexts.stepTitles.TRADE_PACK} line={line} />
      {suggested && (
        <p className="page-text">
          {t.suggestionStart}
          <strong>{tradePackWords(suggested).plural}</strong>
          {t.suggestionEnd}
        </p>
      )}
      <form className="form onboarding-form" onSubmit={submit} noValidate>
        <ChoiceGroup
          question={t.question}
          choices={TRADE_PACKS.map((value) => ({ value, label: tradePackWords(value).plural }))}
          value={pack}
          disabled={save.busy}
          onChoose={(value) => {
            setPack(value);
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
