// The deposit editor (view `facture-acompte`): how much of the quote is asked
// (the quote's rate, a percentage or an amount), the live amount against what
// remains to ask, the date, then "Voir et émettre", back and delete.

import { useId, useMemo, useState } from "react";
import { errorMessage } from "../../core/api";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { moneyText } from "../../rules/amounts/money";
import { shortRateText } from "../../rules/amounts/rates";
import type { DepositMode } from "../../rules/totals/deposit";
import { DiscardConfirmation } from "../quotes/DiscardConfirmation";
import { checkDeposit, type DepositForm, depositFactsOf, depositFormOf, liveDepositCents } from "./deposit-form";
import { depositTexts as t } from "./invoice-texts";
import "../quotes/quotes.css";
import "./invoices.css";

type Loose = Record<string, unknown> | null | undefined;

export function DepositEditorView({ params }: ScreenProps<"facture-acompte">) {
  const id = (params.invoice as Loose)?.id;
  return <DepositEditor key={typeof id === "string" ? id : "none"} invoice={params.invoice} />;
}

export function DepositEditor({ invoice }: { readonly invoice: unknown }) {
  const frame = useFrame();
  const id = useId();
  const record = invoice as Loose;
  const invoiceId = typeof record?.id === "string" ? record.id : "";
  const facts = useMemo(() => depositFactsOf(invoice), [invoice]);
  const [form, setForm] = useState<DepositForm>(() => depositFormOf(facts, record?.operationDate));
  const [busy, setBusy] = useState(false);
  const [warning, setWarning] = useState<string | null>(null);
  const [confirming, setConfirming] = useState(false);
  const set = (patch: Partial<DepositForm>) => setForm((current) => ({ ...current, ...patch }));

  const quoteNumber = (record?.quote as Loose)?.number;
  const clientName = (record?.client as Loose)?.name;
  const live = liveDepositCents(form, facts);
  const beyond = live !== null && live > facts.remainingCents;
  const modes: { mode: DepositMode; label: string }[] = [
    ...(facts.quoteDepositBp !== null
      ? [{ mode: "DEVIS" as const, label: t.quoteRate(shortRateText(facts.quoteDepositBp)) }]
      : []),
    { mode: "POURCENTAGE", label: facts.quoteDepositBp !== null ? t.otherPercentage : t.percentageOfQuote },
    { mode: "MONTANT", label: t.amountChoice },
  ];

  const seeAndIssue = async () => {
    const checked = checkDeposit(form);
    if ("problem" in checked) {
      setWarning(checked.problem);
      return;
    }
    setBusy(true);
    setWarning(null);
    try {
      await frame.client.saveDeposit(invoiceId, {
        mode: checked.mode,
        value: checked.value,
        operationDate: checked.operationDate,
        paymentDays: typeof record?.paymentDays === "number" ? record.paymentDays : 30,
        note: typeof record?.note === "string" ? record.note : null,
      });
    } catch (failure) {
      setBusy(false);
      setWarning(errorMessage(failure, "facture"));
      return;
    }
    setBusy(false);
    frame.navigate(view("facture-apercu", { id: invoiceId }));
  };
  const discard = async () => {
    setBusy(true);
    try {
      await frame.client.discardInvoice(invoiceId);
    } catch (failure) {
      setBusy(false);
      setConfirming(false);
      setWarning(errorMessage(failure, "facture"));
      return;
    }
    frame.toast(t.discarded, "info");
    frame.navigate(view("factures"));
  };

  return (
    <section className="quote-editor deposit-editor">
      <h1 className="page-title" tabIndex={-1}>
        {t.titleOf(typeof quoteNumber === "string" ? quoteNumber : "")}
      </h1>
      {warning && (
        <p className="notice notice--warning" role="alert">
          {warning}
        </p>
      )}
      <div className="deposit-header">
        {typeof clientName === "string" && <p className="row-button__title">{clientName}</p>}
        <p className="page-text figures">
          {t.quoteTotal(moneyText(facts.quoteTotalTtcCents), moneyText(facts.alreadyRequestedCents))}
        </p>
        <p className="page-text figures">{t.remaining(moneyText(facts.remainingCents))}</p>
      </div>

      <fieldset className="quote-section deposit-modes">
        <legend className="section-title">{t.howMuch}</legend>
        {modes.map(({ mode, label }) => (
          <div key={mode} className="deposit-mode">
            <label className="deposit-mode__choice">
              <input
                type="radio"
                name={`${id}-mode`}
                value={mode}
                checked={form.mode === mode}
                onChange={() => set({ mode })}
              />
              {label}
            </label>
            {mode === "POURCENTAGE" && form.mode === "POURCENTAGE" && (
              <div className="field">
                <label className="field__label" htmlFor={`${id}-percentage`}>
                  {t.percentage}
                </label>
                <input
                  id={`${id}-percentage`}
                  className="field__input figures"
                  inputMode="decimal"
                  autoComplete="off"
                  placeholder={t.percentagePlaceholder}
                  value={form.percentage}
                  onChange={(event) => set({ percentage: event.target.value })}
                />
              </div>
            )}
            {mode === "MONTANT" && form.mode === "MONTANT" && (
              <div className="field">
                <label className="field__label" htmlFor={`${id}-amount`}>
                  {t.amount}
                </label>
                <input
                  id={`${id}-amount`}
                  className="field__input figures"
                  inputMode="decimal"
                  autoComplete="off"
                  placeholder={t.amountPlaceholder}
                  value={form.amount}
                  onChange={(event) => set({ amount: event.target.value })}
                />
              </div>
            )}
          </div>
        ))}
      </fieldset>
      {live !== null && (
        <p className="page-text deposit-amount figures" aria-live="polite">
          {t.requested(moneyText(live))}
          {beyond && <span className="tone-pending">{t.beyondRemaining}</span>}
        </p>
      )}

      <div className="field">
        <label className="field__label" htmlFor={`${id}-date`}>
          {t.date}
        </label>
        <input
          id={`${id}-date`}
          className="field__input"
          type="date"
          value={form.operationDate}
          onChange={(event) => set({ operationDate: event.target.value })}
        />
      </div>

      {confirming ? (
        <DiscardConfirmation
          busy={busy}
          texts={{ question: t.discardQuestion, yes: t.discardYes, no: t.discardNo }}
          onYes={() => void discard()}
          onNo={() => setConfirming(false)}
        />
      ) : (
        <div className="quote-actions">
          <div className="button-row">
            <button type="button" className="button button--primary" disabled={busy} onClick={() => void seeAndIssue()}>
              {t.seeAndIssue}
            </button>
            <button type="button" className="button" disabled={busy} onClick={() => frame.navigate(view("factures"))}>
              {t.backToInvoices}
            </button>
            <button type="button" className="button button--danger" onClick={() => setConfirming(true)}>
              {t.discard}
            </button>
          </div>
        </div>
      )}
    </section>
  );
}
