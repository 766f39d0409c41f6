// The memory step ("Votre façon de travailler"): what the company sells, when
// it works and how it speaks to its clients, with a proposal read from old
// invoices when the service offers it.

import { type ChangeEvent, type FormEvent, useRef, useState } from "react";
import { useSubmit } from "../../../core/frame/forms/use-submit";
import { WarningNotice } from "../../../core/frame/forms/WarningNotice";
import { useFrame } from "../../../core/frame/frame-context";
import { MAX_MEMORY_OFFERS } from "../../../rules/memory/merge-extractions";
import { WORK_DAYS, type WorkDay } from "../../../rules/vocabularies/company-habits";
import { onboardingTexts } from "../onboarding-texts";
import { StepHeading } from "../StepHeading";
import type { StepProps } from "../step-props";
import { type Proposal, readInvoices } from "./invoice-import";
import {
  EMPTY_MEMORY_FORM,
  EMPTY_ROW,
  type MemoryForm,
  memoryOfForm,
  type OfferRow,
  withProposal,
} from "./memory-form";
import { memoryTexts as t } from "./memory-texts";

export function MemoryStep({ state, line, onDone }: StepProps) {
  const { client } = useFrame();
  const [form, setFormValue] = useState<MemoryForm>(EMPTY_MEMORY_FORM);
  const [problem, setProblem] = useState<string | null>(null);
  // A change clears the sentence of the last check.
  const setForm: typeof setFormValue = (change) => {
    setProblem(null);
    setFormValue(change);
  };
  const [reading, setReading] = useState(false);
  const [readingMessages, setReadingMessages] = useState<readonly string[]>([]);
  const [proposed, setProposed] = useState(false);
  const files = useRef<HTMLInputElement>(null);
  const save = useSubmit("general");
  const locked = reading || save.busy;

  const setRow = (index: number, change: Partial<OfferRow>) =>
    setForm((current) => ({
      ...current,
      rows: current.rows.map((row, i) => (i === index ? { ...row, ...change } : row)),
    }));
  const toggleDay = (day: WorkDay) =>
    setForm((current) => {
      const days = new Set(current.days);
      if (days.has(day)) days.delete(day);
      else days.add(day);
      return { ...current, days };
    });

  const readFiles = async (event: ChangeEvent<HTMLInputElement>) => {
    const chosen = [...(event.target.files ?? [])];
    event.target.value = "";
    if (chosen.length === 0) return;
    setReading(true);
    setReadingMessages([]);
    setProposed(false);
    const result = await readInvoices(chosen, async (file) => (await client.proposeMemory(file)) as Proposal);
    setReading(false);
    setReadingMessages(result.messages);
    if (result.extractions.length > 0) {
      const merged = withProposal(form, result.extractions);
      setForm(merged.form);
      setProposed(merged.changed);
    }
  };

  const finish = (event: FormEvent) => {
    event.preventDefault();
    if (locked) return;
    const built = memoryOfForm(form);
    if ("problem" in built) {
      setProblem(built.problem);
      return;
    }
    setProblem(null);
    void save.run(
      async () => {
        await client.saveMemory({ ...built.memory });
        onDone();
      },
      { leavesView: true },
    );
  };

  const later = () =>
    save.run(
      async () => {
        await client.deferMemory();
        onDone();
      },
      { leavesView: true },
    );

  return (
    <section className="onboarding-step">
      <StepHeading title={onboardingTexts.stepTitles.MEMORY} line={line} />
      <p className="page-text">{t.intro}</p>
      {state.memoryImport && (
        <div className="memory-import">
          <input
            ref={files}
            className="visually-hidden"
            type="file"
            accept="application/pdf,.pdf"
            multiple
            tabIndex={-1}
            aria-hidden="true"
            onChange={(e) => void readFiles(e)}
          />
          <button type="button" className="button" disabled={locked} onClick={() => files.current?.click()}>
            {t.importButton}
          </button>
          {reading && (
            <p className="page-text" role="status">
              {t.reading}
            </p>
          )}
          {readingMessages.length > 0 && (
            <ul className="plain-list memory-import__messages" role="alert">
              {readingMessages.map((message) => (
                <li key={message} className="notice notice--warning">
                  {message}
                </li>
              ))}
            </ul>
          )}
          {proposed && <p className="notice notice--ok">{t.proposed}</p>}
        </div>
      )}
      <form className="form onboarding-form" onSubmit={finish} noValidate aria-busy={reading}>
        <fieldset className="memory-section" disabled={locked}>
          <legend className="choice-group__question">{t.offersQuestion}</legend>
          {form.rows.map((row, index) => (
            // biome-ignore lint/suspicious/noArrayIndexKey: rows are only added at the end, never moved
            <div key={index} className="offer-row">
              <label className="field offer-row__label">
                <span className="field__label">{t.offerLabel}</span>
                <input
                  className="field__input"
                  maxLength={80}
                  value={row.label}
                  onChange={(e) => setRow(index, { label: e.target.value })}
                />
              </label>
              <label className="field offer-row__price">
                <span className="field__label">{t.offerPrice}</span>
                <input
                  className="field__input figures"
                  inputMode="decimal"
                  value={row.price}
                  onChange={(e) => setRow(index, { price: e.target.value })}
                />
              </label>
            </div>
          ))}
          {form.rows.length < MAX_MEMORY_OFFERS && (
            <button
              type="button"
              className="link-button"
              onClick={() => setForm((current) => ({ ...current, rows: [...current.rows, EMPTY_ROW] }))}
            >
              {t.addRow}
            </button>
          )}
        </fieldset>
        <fieldset className="memory-section" disabled={locked}>
          <legend className="choice-group__question">{t.daysQuestion}</legend>
          <div className="week-days">
            {WORK_DAYS.map((day) => (
              <label key={day} className="choice">
                <input type="checkbox" checked={form.days.has(day)} onChange={() => toggleDay(day)} />
                <span>{t.days[day]}</span>
              </label>
            ))}
          </div>
          <div className="work-hours">
            <label className="field">
              <span className="field__label">{t.from}</span>
              <input
                className="field__input figures"
                type="time"
                value={form.start}
                onChange={(e) => setForm((current) => ({ ...current, start: e.target.value }))}
              />
            </label>
            <label className="field">
              <span className="field__label">{t.to}</span>
              <input
                className="field__input figures"
                type="time"
                value={form.end}
                onChange={(e) => setForm((current) => ({ ...current, end: e.target.value }))}
              />
            </label>
          </div>
        </fieldset>
        <fieldset className="memory-section" disabled={locked}>
          <legend className="choice-group__question">{t.addressQuestion}</legend>
          <div className="choice-group__choices">
            {(
              [
                ["VOUS", t.vous],
                ["TU", t.tu],
              ] as const
            ).map(([value, label]) => (
              <label key={value} className="choice">
                <input
                  type="radio"
                  name="clientAddress"
                  checked={form.clientAddress === value}
                  onChange={() => setForm((current) => ({ ...current, clientAddress: value }))}
                />
                <span>{label}</span>
              </label>
            ))}
          </div>
          <div className="choice-group__choices">
            {(
              [
                ["SOBRE", t.sober],
                ["CHALEUREUX", t.warm],
              ] as const
            ).map(([value, label]) => (
              <label key={value} className="choice">
                <input
                  type="radio"
                  name="tone"
                  checked={form.tone === value}
                  onChange={() => setForm((current) => ({ ...current, tone: value }))}
                />
                <span>{label}</span>
              </label>
            ))}
          </div>
        </fieldset>
        {problem && (
          <p className="notice notice--warning" role="alert">
            {problem}
          </p>
        )}
        <WarningNotice message={save.error} />
        <div className="button-row">
          <button type="submit" className="button button--primary" disabled={locked}>
            {t.finish}
          </button>
          <button type="button" className="button" disabled={locked} onClick={() => void later()}>
            {t.later}
          </button>
        </div>
      </form>
    </section>
  );
}
