// "Réglages des devis" (view `reglages-devis`): the defaults of new drafts
// and what the printed quote says.

import { useEffect, useId, useRef, useState } from "react";
import { errorMessage } from "../../core/api";
import { Form } from "../../core/frame/forms/Form";
import { TextField } from "../../core/frame/forms/TextField";
import { useSubmit } from "../../core/frame/forms/use-submit";
import { WarningNotice } from "../../core/frame/forms/WarningNotice";
import { useFrame } from "../../core/frame/frame-context";
import { view } from "../../core/frame/views";
import { cacheKeys, readWithOfflineFallback } from "../../core/store";
import { depositChoices, VALIDITY_MESSAGE } from "./quote-conditions";
import { type SettingsForm, settingsForm, settingsRecord } from "./quote-settings-form";
import { settingsTexts as t } from "./quote-texts";
import "./quotes.css";

type Loaded =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  | { readonly status: "ready"; readonly form: SettingsForm };

export function QuoteSettingsView() {
  const frame = useFrame();
  const [loaded, setLoaded] = useState<Loaded>({ status: "loading" });
  useEffect(() => {
    let shown = true;
    readWithOfflineFallback(frame.session, cacheKeys.quoteSettings, () => frame.client.quoteSettings()).then(
      (read) => {
        if (shown) setLoaded({ status: "ready", form: settingsForm(read.value) });
      },
      (failure: unknown) => {
        if (shown) setLoaded({ status: "failed", message: errorMessage(failure) });
      },
    );
    return () => {
      shown = false;
    };
  }, [frame.client, frame.session]);

  return (
    <section className="quote-settings">
      <h1 className="page-title" tabIndex={-1}>
        {t.title}
      </h1>
      {loaded.status === "loading" && <div className="quotes-busy" aria-busy="true" />}
      {loaded.status === "failed" && <WarningNotice message={loaded.message} />}
      {loaded.status === "ready" && <SettingsFields initial={loaded.form} />}
      {loaded.status !== "ready" && (
        <div className="button-row">
          <button type="button" className="button" onClick={() => frame.goBack("devis")}>
            {t.back}
          </button>
        </div>
      )}
    </section>
  );
}

function SettingsFields({ initial }: { readonly initial: SettingsForm }) {
  const frame = useFrame();
  const id = useId();
  const [form, setForm] = useState(initial);
  const [validityProblem, setValidityProblem] = useState<string | null>(null);
  const validityField = useRef<HTMLInputElement>(null);
  const submission = useSubmit();
  const set = (patch: Partial<SettingsForm>) => setForm((current) => ({ ...current, ...patch }));

  const save = async () => {
    const record = settingsRecord(form);
    if (record === null) return;
    await frame.client.saveQuoteSettings({ ...record });
    // Drafts made offline take their defaults from the cache.
    await frame.session?.store.cache.set(cacheKeys.quoteSettings, record, Date.now()).catch(() => undefined);
    frame.toast(t.saved, "ok");
    frame.navigate(view("devis"));
  };
  const check = () => {
    const ok = settingsRecord(form) !== null;
    setValidityProblem(ok ? null : VALIDITY_MESSAGE);
    if (!ok) validityField.current?.focus();
    return ok;
  };

  return (
    <Form onSubmit={submission.submit(save, { check, leavesView: true })}>
      <TextField
        label={t.validity}
        value={form.validity}
        onValue={(validity) => {
          set({ validity });
          setValidityProblem(null);
        }}
        inputMode="numeric"
        autoComplete="off"
        figures
        problem={validityProblem}
        inputRef={validityField}
      />
      <div className="field">
        <label className="field__label" htmlFor={`${id}-deposit`}>
          {t.deposit}
        </label>
        <select
          id={`${id}-deposit`}
          className="field__input"
          value={form.depositBp === null ? "" : String(form.depositBp)}
          onChange={(event) => set({ depositBp: event.target.value === "" ? null : Number(event.target.value) })}
        >
          {depositChoices(form.depositBp).map((choice) => (
            <option key={choice.text} value={choice.value === null ? "" : String(choice.value)}>
              {choice.text}
            </option>
          ))}
        </select>
      </div>
      <TextField
        label={t.paymentTerms}
        value={form.paymentTerms}
        onValue={(paymentTerms) => set({ paymentTerms })}
        maxLength={300}
      />
      <label className="quote-check">
        <input
          type="checkbox"
          checked={form.freeQuote}
          onChange={(event) => set({ freeQuote: event.target.checked })}
        />
        <span>{t.freeQuote}</span>
      </label>
      <h2 className="section-title">{t.insuranceTitle}</h2>
      <p className="page-text">{t.insuranceHelp}</p>
      <TextField
        label={t.insurer}
        value={form.insurerName}
        onValue={(insurerName) => set({ insurerName })}
        maxLength={120}
      />
      <TextField
        label={t.policy}
        value={form.insurancePolicy}
        onValue={(insurancePolicy) => set({ insurancePolicy })}
        maxLength={120}
      />
      <TextField
        label={t.area}
        value={form.insuranceArea}
        onValue={(insuranceArea) => set({ insuranceArea })}
        placeholder={t.areaPlaceholder}
        maxLength={120}
      />
      <WarningNotice message={submission.error} />
      <div className="button-row">
        <button type="submit" className="button button--primary" disabled={submission.busy}>
          {t.save}
        </button>
        <button type="button" className="button" onClick={() => frame.goBack("devis")}>
          {t.back}
        </button>
      </div>
    </Form>
  );
}
