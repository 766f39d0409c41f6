// "Envoyer le devis …" (view `devis-envoi`): the e-mail to the client, filled
// from the service's draft (or with the values of a cancelled send), checked
// field by field, then prepared, approved at once and handed to the frame's
// scheduled sends for five seconds.

import { useEffect, useId, useRef, useState } from "react";
import { ApiError, errorMessage, type QuoteEmailDraft } from "../../core/api";
import { Form } from "../../core/frame/forms/Form";
import { TextField } from "../../core/frame/forms/TextField";
import { WarningNotice } from "../../core/frame/forms/WarningNotice";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { type EmailedRecord, scheduledOperations, useScheduledActions } from "../../core/scheduled";
import { moneyText } from "../../rules/amounts/money";
import {
  ADDRESS_MAX,
  MESSAGE_MAX,
  offersSavingAddress,
  type SendFormValues,
  SUBJECT_MAX,
  savesAddress,
  sendFormProblem,
} from "./send-form";
import { readSignedQuote } from "./signed-quote-record";
import { sendTexts as t } from "./signing-texts";
import "./quotes.css";

type Loaded =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  | { readonly status: "ready"; readonly draft: QuoteEmailDraft };

function initialValues(initial: unknown): SendFormValues | null {
  if (typeof initial !== "object" || initial === null) return null;
  const v = initial as Partial<Record<keyof SendFormValues, unknown>>;
  if (typeof v.to !== "string" || typeof v.subject !== "string" || typeof v.text !== "string") return null;
  return { to: v.to, subject: v.subject, text: v.text, saveEmailOnClient: v.saveEmailOnClient === true };
}

const codeOf = (failure: unknown): string | null => (failure instanceof ApiError ? failure.code : null);

export function QuoteSendView({ params }: ScreenProps<"devis-envoi">) {
  const frame = useFrame();
  const record = readSignedQuote(params.quote);
  const quoteId = record?.id ?? "";
  const [loaded, setLoaded] = useState<Loaded>({ status: "loading" });
  useEffect(() => {
    let shown = true;
    frame.client.quoteEmailDraft(quoteId).then(
      (draft) => {
        if (shown) setLoaded({ status: "ready", draft });
      },
      (failure: unknown) => {
        if (shown) setLoaded({ status: "failed", message: errorMessage(failure) });
      },
    );
    return () => {
      shown = false;
    };
  }, [frame.client, quoteId]);

  const back = () => frame.navigate(view("devis-signe", { quote: params.quote }));
  return (
    <section className="quote-send">
      <h1 className="page-title" tabIndex={-1}>
        {t.titleOf(record?.number ?? "")}
      </h1>
      {loaded.status === "loading" && <div className="quotes-busy" aria-busy="true" />}
      {loaded.status === "failed" && <WarningNotice message={loaded.message} />}
      {loaded.status === "ready" && (
        <SendForm
          quote={params.quote}
          quoteId={quoteId}
          draft={loaded.draft}
          initial={initialValues(params.initial)}
          onBack={back}
        />
      )}
      {loaded.status !== "ready" && (
        <div className="button-row">
          <button type="button" className="button" onClick={back}>
            {t.back}
          </button>
        </div>
      )}
    </section>
  );
}

interface SendFormProps {
  readonly quote: unknown;
  readonly quoteId: string;
  readonly draft: QuoteEmailDraft;
  readonly initial: SendFormValues | null;
  readonly onBack: () => void;
}

function SendForm({ quote, quoteId, draft, initial, onBack }: SendFormProps) {
  const frame = useFrame();
  const scheduled = useScheduledActions();
  const id = useId();
  const [values, setValues] = useState<SendFormValues>(
    initial ?? { to: draft.to, subject: draft.subject, text: draft.text, saveEmailOnClient: true },
  );
  const [problem, setProblem] = useState<string | null>(null);
  const [sending, setSending] = useState(false);
  const addressField = useRef<HTMLInputElement>(null);
  const subjectField = useRef<HTMLInputElement>(null);
  const messageField = useRef<HTMLTextAreaElement>(null);
  const set = (patch: Partial<SendFormValues>) => setValues((current) => ({ ...current, ...patch }));

  const send = async () => {
    const typed = { ...values, to: values.to.trim() };
    const failed = sendFormProblem(typed);
    if (failed) {
      setProblem(failed);
      if (failed === t.badAddress) addressField.current?.focus();
      else if (failed === t.badSubject) subjectField.current?.focus();
      else messageField.current?.focus();
      return;
    }
    setSending(true);
    setProblem(null);
    let actionId: string | null = null;
    try {
      const prepared = await frame.client.prepareQuoteEmail(quoteId, {
        to: typed.to,
        subject: typed.subject,
        text: typed.text,
        saveEmailOnClient: savesAddress(typed, draft.to),
      });
      actionId = prepared.actionId;
      await frame.client.approveAction(prepared.actionId, { payloadSha256: prepared.payloadSha256 });
    } catch (failure) {
      if (actionId !== null) {
        try {
          await frame.client.cancelAction(actionId);
          await frame.client.rejectAction(actionId).catch(() => undefined);
        } catch (cancelFailure) {
          if (codeOf(cancelFailure) === "TROP_TARD") {
            setProblem(t.tooLate);
            setSending(false);
            return;
          }
          await frame.client.rejectAction(actionId).catch(() => undefined);
        }
      }
      setProblem(codeOf(failure) === "ENVOI_INDISPONIBLE" ? t.unavailable : errorMessage(failure));
      setSending(false);
      return;
    }
    // The whole record: a cancelled send reopens this form on it.
    scheduled.schedule(scheduledOperations.quoteEmail.entry({ actionId, quote: quote as EmailedRecord, form: typed }));
    frame.navigate(view("devis-signe", { quote }));
  };

  return (
    <Form
      onSubmit={(event) => {
        event.preventDefault();
        void send();
      }}
    >
      <WarningNotice message={problem} />
      <TextField
        label={draft.toName ? `${t.to} (${draft.toName})` : t.to}
        type="text"
        inputMode="email"
        autoComplete="off"
        autoCapitalize="none"
        spellCheck={false}
        placeholder={t.toPlaceholder}
        maxLength={ADDRESS_MAX}
        value={values.to}
        onValue={(to) => {
          set({ to });
          setProblem(null);
        }}
        inputRef={addressField}
      />
      {offersSavingAddress(values.to, draft.to) && (
        <label className="quote-check">
          <input
            type="checkbox"
            checked={values.saveEmailOnClient}
            onChange={(event) => set({ saveEmailOnClient: event.target.checked })}
          />
          <span>{t.saveAddress}</span>
        </label>
      )}
      <TextField
        label={t.subject}
        value={values.subject}
        onValue={(subject) => set({ subject })}
        maxLength={SUBJECT_MAX}
        inputRef={subjectField}
      />
      <div className="field">
        <label className="field__label" htmlFor={`${id}-message`}>
          {t.message}
        </label>
        <textarea
          id={`${id}-message`}
          ref={messageField}
          className="field__input quote-textarea"
          rows={9}
          maxLength={MESSAGE_MAX}
          value={values.text}
          onChange={(event) => set({ text: event.target.value })}
        />
      </div>
      <dl className="quote-totals quote-send__summary">
        <div className="quote-totals__row">
          <dt>{t.attachment}</dt>
          <dd>{draft.attachmentName}</dd>
        </div>
        <div className="quote-totals__row">
          <dt>{t.amount}</dt>
          <dd className="figures">{`${moneyText(draft.totalTtcCents)}${t.inclTax}`}</dd>
        </div>
      </dl>
      <div className="button-row">
        <button type="submit" className="button button--primary" disabled={sending}>
          {t.send}
        </button>
        <button type="button" className="button" disabled={sending} onClick={onBack}>
          {t.back}
        </button>
      </div>
    </Form>
  );
}
