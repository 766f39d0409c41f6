// One question answered by choosing one of its answers: a group of radio
// buttons under the question, with an optional note.

import { useId } from "react";

export interface Choice<V> {
  readonly value: V;
  readonly label: string;
}

export interface ChoiceGroupProps<V> {
  readonly question: string;
  readonly choices: readonly Choice<V>[];
  readonly value: V | null;
  readonly onChoose: (value: V) => void;
  readonly note?: string;
  readonly disabled?: boolean;
}

export function ChoiceGroup<V>({ question, choices, value, onChoose, note, disabled }: ChoiceGroupProps<V>) {
  const name = useId();
  return (
    <fieldset className="choice-group" disabled={disabled}>
      <legend className="choice-group__question">{question}</legend>
      <div className="choice-group__choices">
        {choices.map((choice) => (
          <label key={choice.label} className="choice">
            <input type="radio" name={name} checked={value === choice.value} onChange={() => onChoose(choice.value)} />
            <span>{choice.label}</span>
          </label>
        ))}
      </div>
      {note && <p className="field__help">{note}</p>}
    </fieldset>
  );
}
