// A signed quote (view `devis-signe`): its summary, its links, the stock
// right after an acceptance, the printed quote, and what can be done with it:
// invoicing and deposits, sending, the PDF, the client's answer, a
// correction, a mission, a cancellation.

import { useEffect, useRef, useState } from "react";
import { ApiError, errorMessage } from "../../core/api";
import { WarningNotice } from "../../core/frame/forms/WarningNotice";
import { useFrame, useTimeZone } from "../../core/frame/frame-context";
import { saveFile } from "../../core/frame/save-file";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { scheduledOperations, useScheduledActions } from "../../core/scheduled";
import { moneyText } from "../../rules/amounts/money";
import { shortDate } from "../../rules/dates/date-texts";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import { stockSection } from "./accept-result";
import { depositStateLabel } from "./deposit-state";
import { InPageConfirmation } from "./InPageConfirmation";
import { PrintedQuoteBlock } from "./PrintedQuoteBlock";
import { printedQuote } from "./printed-quote";
import { type ActionChoice, type SignedAction, signedActions } from "./signed-actions";
import { readSignedQuote } from "./signed-quote-record";
import { signedSummary } from "./signed-summary";
import { signedTexts as t } from "./signing-texts";
import "./quotes.css";

type Confirmation = "expired" | "refuse" | "correct" | "cancel";

const idOf = (record: unknown): string | null => {
  const id = typeof record === "object" && record !== null ? (record as { id?: unknown }).id : undefined;
  return typeof id === "string" ? id : null;
};

export function SignedQuoteView({ params }: ScreenProps<"devis-signe">) {
  const frame = useFrame();
  const zone = useTimeZone();
  const scheduled = useScheduledActions();
  const [raw, setRaw] = useState<unknown>(params.quote);
  const [result, setResult] = useState<unknown>(params.result);
  const [busy, setBusy] = useState(false);
  const [confirm, setConfirm] = useState<Confirmation | null>(null);
  const [problem, setProblem] = useState<string | null>(null);
  const actionsArea = useRef<HTMLElement>(null);
  const heading = useRef<HTMLHeadingElement>(null);
  // Where the focus goes once a question closes: back to the button that asked it.
  // After an answer recorded, to the title.
  const [returnTo, setReturnTo] = useState<SignedAction | "heading" | null>(null);
  useEffect(() => {
    if (confirm !== null || returnTo === null) return;
    if (returnTo === "heading") heading.current?.focus();
    else actionsArea.current?.querySelector<HTMLButtonElement>(`[data-action="${returnTo}"]`)?.focus();
    setReturnTo(null);
  }, [confirm, returnTo]);

  // A fresh version given by the frame (after a re-read or an acceptance).
  useEffect(() => {
    setRaw(params.quote);
    setResult(params.result);
  }, [params.quote, params.result]);

  const quote = readSignedQuote(raw);
  if (!quote) {
    return (
      <section className="quote-signed">
        <h1 className="page-title" tabIndex={-1}>
          {t.titleOf("")}
        </h1>
        <WarningNotice message={errorMessage(null)} />
      </section>
    );
  }
  const id = quote.id;
  const acceptancePending = scheduled.pending.quoteAcceptance(id);
  const sendPending = scheduled.pending.quoteEmail(id);
  const summary = signedSummary(quote, { acceptance: acceptancePending, send: sendPending }, zone);
  const matrix = signedActions(
    {
      status: quote.status,
      hasInvoice: quote.invoice !== null,
      depositStates: quote.deposits.map((deposit) => deposit.state),
      depositBp: quote.depositBp,
      sendPending,
      acceptancePending,
      canDownload: frame.canDownload,
    },
    missionWording(frame.tradePack).fromQuote,
  );
  const stock = stockSection(result);
  const number = quote.number ?? "";

  // Invoicing and deposits open their screens, which stand as placeholders
  // while the service has no such operation yet (404).
  const opening = async <T,>(read: () => Promise<T>, open: (made: T | null) => void) => {
    let made: T;
    try {
      made = await read();
    } catch (failure) {
      if (failure instanceof ApiError && failure.status === 404) {
        open(null);
        return;
      }
      throw failure;
    }
    open(made);
  };

  // Runs one action at a time; its failure is shown in the view, which stays as it was.
  const running = async (work: () => Promise<void>, context: "general" | "facture" = "general") => {
    setBusy(true);
    setProblem(null);
    try {
      await work();
    } catch (failure) {
      setProblem(errorMessage(failure, context));
    } finally {
      setBusy(false);
    }
  };

  const scheduleAcceptance = () => {
    setConfirm(null);
    scheduled.schedule(
      scheduledOperations.quoteAcceptance.entry({
        quoteId: id,
        run: async () => {
          const accepted = await frame.client.acceptQuote(id);
          const fresh = await frame.client.quote(id);
          return { ...accepted, quote: fresh };
        },
        onSuccess: (done) => {
          const fresh = (done as { quote?: unknown }).quote;
          frame.patchView((current) =>
            current.name === "devis-signe" && idOf(current.params.quote) === id
              ? view("devis-signe", { quote: fresh, result: done })
              : null,
          );
        },
      }),
    );
  };

  const act = (action: SignedAction) => {
    switch (action) {
      case "requestDeposit":
      case "deposit":
        void running(
          () =>
            opening(
              () => frame.client.depositFromQuote(id),
              (invoice) => frame.navigate(view("facture-acompte", { invoice })),
            ),
          "facture",
        );
        return;
      case "invoice":
        void running(
          () =>
            opening(
              () => frame.client.invoiceFromQuote(id),
              (invoice) => frame.navigate(view("facture-brouillon", { invoice })),
            ),
          "facture",
        );
        return;
      case "send":
        frame.navigate(view("devis-envoi", { quote: raw }));
        return;
      case "download":
        void running(async () => {
          const pdf = await frame.client.quotePdf(id);
          if (!pdf) {
            setProblem(t.noPdf);
            return;
          }
          saveFile(pdf, "application/pdf", `${quote.number ?? t.defaultFileName}.pdf`);
        });
        return;
      case "accept":
        if (quote.displayState === "EXPIRE") setConfirm("expired");
        else scheduleAcceptance();
        return;
      case "mission":
        // The frame opens the mission form on the quote's draft, and comes back here.
        void running(async () => {
          const failed = await frame.openMissionDraft(id, view("devis-signe", { quote: raw }));
          if (failed) setProblem(failed);
        });
        return;
      case "refuse":
      case "correct":
      case "cancel":
        setConfirm(action);
        return;
    }
  };

  const answer = (which: Confirmation) => {
    if (which === "expired") {
      scheduleAcceptance();
      return;
    }
    void running(async () => {
      if (which === "refuse") {
        setRaw(await frame.client.refuseQuote(id));
        frame.toast(t.refused, "ok");
        setReturnTo("heading");
      } else if (which === "cancel") {
        setRaw(await frame.client.cancelQuote(id));
        frame.toast(t.cancelled, "ok");
        setReturnTo("heading");
      } else {
        const copy = await frame.client.correctQuote(id);
        frame.toast(t.corrected, "ok");
        frame.navigate(view("devis-brouillon", { quote: copy }));
      }
      setConfirm(null);
    });
  };

  const confirmation: Record<Confirmation, { question: string; yes: string }> = {
    expired: { question: t.expiredQuestion(quote.validUntil ? shortDate(quote.validUntil) : ""), yes: t.expiredYes },
    refuse: { question: t.refuseQuestion, yes: t.refuseYes },
    correct: { question: t.correctQuestion, yes: t.correctYes },
    cancel: { question: t.cancelQuestion, yes: t.cancelYes },
  };
  const button = (choice: ActionChoice, primary: boolean) => (
    <button
      key={choice.action}
      data-action={choice.action}
      type="button"
      className={primary ? "button button--primary" : "button"}
      disabled={busy || confirm !== null}
      onClick={() => act(choice.action)}
    >
      {choice.label}
    </button>
  );
  const toneClass = summary.state.tone === "pending" ? "tone-pending" : summary.state.tone === "ok" ? "tone-ok" : "";

  return (
    <section className="quote-signed">
      <h1 className="page-title" tabIndex={-1} ref={heading}>
        {t.titleOf(number)}
      </h1>
      <div className="quote-signed__layout">
        <div className="quote-signed__side">
          <section className="card quote-summary" aria-label={t.titleOf(number)}>
            {summary.signed && <p className="page-text">{summary.signed}</p>}
            <p className={`quote-status ${toneClass}`}>{summary.state.text}</p>
            {summary.sending && <p className="page-text">{summary.sending}</p>}
            {quote.invoice && (
              <button
                type="button"
                className="link-button"
                onClick={() => void frame.openInvoice(quote.invoice?.id ?? "")}
              >
                {quote.invoice.status === "BROUILLON" ? t.invoiceDraft : t.invoiced(quote.invoice.number ?? "")}
              </button>
            )}
          </section>
          {quote.deposits.length > 0 && (
            <section className="card" aria-labelledby="quote-deposits">
              <h2 id="quote-deposits" className="section-title">
                {t.depositsTitle}
              </h2>
              <ul className="plain-list">
                {quote.deposits.map((deposit) => (
                  <li key={deposit.id}>
                    <button type="button" className="link-button" onClick={() => void frame.openInvoice(deposit.id)}>
                      {deposit.state === "BROUILLON"
                        ? t.depositDraft
                        : t.depositLink(
                            deposit.number ?? "",
                            moneyText(deposit.totalTtcCents),
                            depositStateLabel(deposit.state).text,
                          )}
                    </button>
                  </li>
                ))}
              </ul>
            </section>
          )}
          {stock && (
            <section className="card notice--ok quote-stock" aria-labelledby="quote-stock">
              <h2 id="quote-stock" className="section-title">
                {t.stockTitle}
              </h2>
              <p className="page-text">{t.accepted}</p>
              {stock.reserved && <p className="page-text">{stock.reserved}</p>}
              {stock.toOrder.map((line) => (
                <p key={line} className="page-text">
                  {line}
                </p>
              ))}
              {stock.folderId && <p className="page-text">{t.folderOpened}</p>}
            </section>
          )}
          <section className="quote-signed__actions" aria-label={t.actionsTitle} ref={actionsArea}>
            <WarningNotice message={problem} />
            {confirm ? (
              <InPageConfirmation
                question={confirmation[confirm].question}
                yes={confirmation[confirm].yes}
                busy={busy}
                onYes={() => answer(confirm)}
                onNo={() => {
                  setReturnTo(confirm === "expired" ? "accept" : confirm);
                  setConfirm(null);
                }}
              />
            ) : (
              <>
                {matrix.primary && <div className="button-row">{button(matrix.primary, true)}</div>}
                <div className="button-row quote-signed__secondary">
                  {matrix.secondary.map((choice) => button(choice, false))}
                </div>
              </>
            )}
            <div className="button-row">
              <button type="button" className="button" onClick={() => frame.goBack("devis")}>
                {t.backToQuotes}
              </button>
            </div>
          </section>
        </div>
        <div className="quote-signed__document">
          {quote.status === "REMPLACE" && <p className="notice notice--warning">{t.replaced}</p>}
          <PrintedQuoteBlock printed={printedQuote(quote)} />
        </div>
      </div>
    </section>
  );
}
