// "Mes factures" (view `factures`): the invoices with their state, a new
// invoice, the invoice settings and the way home.

import { useCallback, useEffect, useState } from "react";
import { errorMessage } from "../../core/api";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { useFrame } from "../../core/frame/frame-context";
import { view } from "../../core/frame/views";
import { moneyText } from "../../rules/amounts/money";
import { fullStateLabel, type InvoiceTone, listPrefix, shownAmount } from "./invoice-labels";
import { type InvoiceSummary, readInvoiceSummaries } from "./invoice-summary";
import { listTexts as t } from "./invoice-texts";
import "../quotes/quotes.css";
import "./invoices.css";

type Listed =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  | { readonly status: "ready"; readonly invoices: readonly InvoiceSummary[] };

export const toneClass = (tone: InvoiceTone): string =>
  tone === "pending" ? "tone-pending" : tone === "ok" ? "tone-ok" : "";

export function InvoicesListView() {
  const frame = useFrame();
  const { client, refreshKey } = frame;
  const [listed, setListed] = useState<Listed>({ status: "loading" });
  const [creating, setCreating] = useState(false);
  const [warning, setWarning] = useState<string | null>(null);

  // biome-ignore lint/correctness/useExhaustiveDependencies: read again on the refresh counter
  useEffect(() => {
    let shown = true;
    client.invoices().then(
      (invoices) => {
        if (shown) setListed({ status: "ready", invoices: readInvoiceSummaries(invoices) });
      },
      (failure: unknown) => {
        if (shown) setListed({ status: "failed", message: errorMessage(failure, "facture") });
      },
    );
    return () => {
      shown = false;
    };
  }, [client, refreshKey]);

  const create = useCallback(async () => {
    setCreating(true);
    setWarning(null);
    await frame.newInvoice({ onFailure: setWarning });
    setCreating(false);
  }, [frame]);

  return (
    <section className="quotes-view invoices-view">
      <h1 className="page-title" tabIndex={-1}>
        {t.title}
      </h1>
      {warning && (
        <p className="notice notice--warning" role="alert">
          {warning}
        </p>
      )}
      <div className="button-row">
        <button type="button" className="button button--primary" disabled={creating} onClick={() => void create()}>
          {t.newInvoice}
        </button>
        <button
          type="button"
          className="button"
          onClick={() => frame.navigate(view("reglages-factures", { back: "factures" }))}
        >
          {t.settings}
        </button>
      </div>
      {listed.status === "loading" && <div className="quotes-busy" aria-busy="true" />}
      {listed.status === "failed" && (
        <p className="notice notice--warning" role="alert">
          {listed.message}
        </p>
      )}
      {listed.status === "ready" && listed.invoices.length === 0 && <p className="page-text">{t.empty}</p>}
      {listed.status === "ready" && listed.invoices.length > 0 && (
        <ul className="plain-list quote-rows">
          {listed.invoices.map((invoice) => (
            <li key={invoice.id}>
              <InvoiceRow invoice={invoice} />
            </li>
          ))}
        </ul>
      )}
      <BackHomeButton label={t.home} />
    </section>
  );
}

function InvoiceRow({ invoice }: { readonly invoice: InvoiceSummary }) {
  const frame = useFrame();
  const prefix = listPrefix(invoice.kind, invoice.isBalance);
  const state = fullStateLabel(invoice);
  return (
    <button type="button" className="row-button quote-row" onClick={() => void frame.openInvoice(invoice.id)}>
      <span className="row-button__top">
        <span className="row-button__title">
          {prefix && `${prefix} `}
          {invoice.number ?? t.unnumbered}
          {t.separator}
          {invoice.clientName ?? t.noClient}
        </span>
        <span className="row-button__figure figures">
          {moneyText(shownAmount(invoice.kind, invoice.totalTtcCents))}
          {t.inclTax}
        </span>
      </span>
      <span className={`row-button__meta ${toneClass(state.tone)}`}>{state.text}</span>
      {invoice.einvoiceLabel && (
        <span className="row-button__meta">
          {t.platform}
          {invoice.einvoiceLabel}
        </span>
      )}
    </button>
  );
}
