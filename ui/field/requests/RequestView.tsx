// One customer's request: what the assistant understood (side panel), what
// the customer wrote and their details, and the next steps: check the
// contact, create the client, prepare the quote, reply, call, ignore, reopen.

import { type FormEvent, useEffect, useId, useRef, useState } from "react";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { requestError } from "./request-messages";
import { type Contact, type RequestRecord, readRequest } from "./request-records";
import {
  arrivalLine,
  lineQuantity,
  primaryButton,
  readinessSentence,
  type Secondary,
  secondaryButtons,
  statusLabel,
  telNumber,
  wishedText,
} from "./request-rules";
import { requestTexts as t } from "./request-texts";
import "./requests.css";

/** Re-fetching while the assistant reads: one fetch 3 s after each change, 20 at most per opening. */
export const REFETCH_DELAY_MS = 3000;
export const REFETCH_MAX = 20;

type Load =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  | { readonly status: "ready"; readonly request: RequestRecord };

const isReading = (request: RequestRecord) => request.readingState === "A_LIRE" || request.readingState === "EN_COURS";

export function RequestView({ params }: ScreenProps<"demande">) {
  const frame = useFrame();
  const [load, setLoad] = useState<Load>({ status: "loading" });
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const [contactForm, setContactForm] = useState<{ readonly warning: boolean } | null>(null);
  const fetches = useRef(0);

  useEffect(() => {
    let shown = true;
    fetches.current = 0;
    setLoad({ status: "loading" });
    frame.client.openRequest(params.id).then(
      (answer) => shown && setLoad({ status: "ready", request: readRequest(answer) }),
      (failure: unknown) => shown && setLoad({ status: "failed", message: requestError(failure) }),
    );
    return () => {
      shown = false;
    };
  }, [frame.client, params.id]);

  const shownRequest = load.status === "ready" ? load.request : null;
  useEffect(() => {
    if (!shownRequest || !isReading(shownRequest) || fetches.current >= REFETCH_MAX) return;
    let shown = true;
    const timer = window.setTimeout(() => {
      fetches.current += 1;
      frame.client.request(shownRequest.id).then(
        (answer) => shown && setLoad({ status: "ready", request: readRequest(answer) }),
        () => undefined,
      );
    }, REFETCH_DELAY_MS);
    return () => {
      shown = false;
      clearTimeout(timer);
    };
  }, [frame.client, shownRequest]);

  if (load.status !== "ready") {
    return (
      <section aria-busy={load.status === "loading"}>
        <h1 className="page-title" tabIndex={-1}>
          {t.listTitle}
        </h1>
        {load.status === "loading" ? (
          <p className="page-text">{t.loading}</p>
        ) : (
          <p className="notice notice--warning" role="alert">
            {load.message}
          </p>
        )}
        <div className="button-row">
          <button type="button" className="button" onClick={() => frame.goBack("demandes")}>
            {t.back}
          </button>
        </div>
      </section>
    );
  }

  const request = load.request;
  /** Runs an action: buttons disabled, the previous message cleared, the returned request shown. */
  const act = (work: () => Promise<unknown>, after?: (answer: unknown) => void) => {
    setBusy(true);
    setMessage(null);
    work().then(
      (answer) => {
        setBusy(false);
        if (after) after(answer);
        else setLoad({ status: "ready", request: readRequest(answer) });
      },
      (failure: unknown) => {
        setBusy(false);
        setMessage(requestError(failure));
      },
    );
  };
  const openQuote = (quoteId: string) =>
    void frame.openInContext(view("demande", { id: request.id }), () => frame.openQuote(quoteId));
  const prepareQuote = () =>
    act(
      () => frame.client.requestQuote(request.id),
      (answer) => {
        const quoteId = (answer as { readonly quoteId?: unknown }).quoteId;
        if (typeof quoteId === "string") openQuote(quoteId);
      },
    );
  const readWithAssistant = () =>
    act(
      () => frame.client.readRequest(request.id),
      () => {
        fetches.current = 0;
        setLoad({ status: "ready", request: { ...request, readingState: "EN_COURS" } });
      },
    );
  const reply = () => frame.navigate(view("reponse-demande", { id: request.id }));
  const primary = primaryButton(request, contactForm !== null);

  const primaryElement = (() => {
    switch (primary) {
      case "saveContact":
        return (
          <button type="submit" form="request-contact" className="button button--primary" disabled={busy}>
            {t.saveContact}
          </button>
        );
      case "openQuote":
        return (
          <button
            type="button"
            className="button button--primary"
            disabled={busy}
            onClick={() => request.quoteId && openQuote(request.quoteId)}
          >
            {t.openQuote}
          </button>
        );
      case "readWithAssistant":
        return (
          <button type="button" className="button button--primary" disabled={busy} onClick={readWithAssistant}>
            {t.readWithAssistant}
          </button>
        );
      case "prepareQuote":
        return (
          <button type="button" className="button button--primary" disabled={busy} onClick={prepareQuote}>
            {t.prepareQuote}
          </button>
        );
      case "askQuestion":
        return (
          <button type="button" className="button button--primary" disabled={busy} onClick={reply}>
            {t.askQuestion}
          </button>
        );
      default:
        return null;
    }
  })();

  const secondary = (button: Secondary) => {
    switch (button.kind) {
      case "reply":
        return (
          <button
            key="reply"
            type="button"
            className="button"
            disabled={busy}
            onClick={() => (button.checkFirst ? setContactForm({ warning: true }) : reply())}
          >
            {button.label}
          </button>
        );
      case "call":
        return (
          <a key="call" className="button" href={`tel:${telNumber(button.phone)}`}>
            {t.call(button.phone)}
          </a>
        );
      case "prepareQuote":
        return (
          <button key="quote" type="button" className="button" disabled={busy} onClick={prepareQuote}>
            {t.prepareQuote}
          </button>
        );
      case "checkContact":
        return (
          <button
            key="check"
            type="button"
            className="button"
            disabled={busy}
            onClick={() => setContactForm({ warning: false })}
          >
            {t.checkContact}
          </button>
        );
      case "createClient":
        return (
          <button
            key="client"
            type="button"
            className="button"
            disabled={busy}
            onClick={() => act(() => frame.client.requestClient(request.id))}
          >
            {t.createClient}
          </button>
        );
      case "reopen":
        return (
          <button
            key="reopen"
            type="button"
            className="button"
            disabled={busy}
            onClick={() => act(() => frame.client.reopenRequest(request.id))}
          >
            {t.reopen}
          </button>
        );
      case "ignore":
        return (
          <button
            key="ignore"
            type="button"
            className="link-button"
            disabled={busy}
            onClick={() => act(() => frame.client.ignoreRequest(request.id))}
          >
            {t.ignore}
          </button>
        );
    }
  };

  return (
    <section aria-busy={busy}>
      <h1 className="page-title" tabIndex={-1}>
        {request.contact.name ?? t.noName}
      </h1>
      {message && (
        <p className="notice notice--warning" role="alert">
          {message}
        </p>
      )}
      {frame.offline && <p className="notice">{t.offline}</p>}
      <div className="request-detail">
        <div>
          <h2 className="page-subtitle">{t.written}</h2>
          {request.formItems.length > 0 && (
            <ul className="plain-list">
              {request.formItems.map((item, index) => (
                // biome-ignore lint/suspicious/noArrayIndexKey: the lines never move
                <li key={index}>
                  {item.label} : {item.qty}
                  {item.unit ? ` ${item.unit}` : ""}
                </li>
              ))}
            </ul>
          )}
          {request.wanted !== "" && <p className="page-text request-wanted">{request.wanted}</p>}
          {request.attachmentsCount > 0 && <p className="page-text">{t.attachments(request.attachmentsCount)}</p>}

          <h2 className="page-subtitle">
            {t.contactTitle}
            {!request.contactConfirmed && ` ${t.toCheck}`}
          </h2>
          <ul className="plain-list request-lines">
            {request.contact.email && <li>{request.contact.email}</li>}
            {request.contact.phone && <li>{request.contact.phone}</li>}
            {request.contact.address && <li>{request.contact.address}</li>}
            {request.clientName && <li>{t.client(request.clientName)}</li>}
          </ul>
          {contactForm && (
            <ContactForm
              contact={request.contact}
              warning={contactForm.warning}
              busy={busy}
              onSave={(contact) =>
                act(
                  () => frame.client.saveRequestContact(request.id, contact),
                  (answer) => {
                    setContactForm(null);
                    setLoad({ status: "ready", request: readRequest(answer) });
                  },
                )
              }
            />
          )}
          <div className="button-row">
            {primaryElement}
            {contactForm ? (
              <button type="button" className="button" onClick={() => setContactForm(null)}>
                {t.cancel}
              </button>
            ) : (
              <>
                {secondaryButtons(request).map(secondary)}
                <button type="button" className="button" onClick={() => frame.goBack("demandes")}>
                  {t.back}
                </button>
              </>
            )}
          </div>
        </div>
        <SidePanel request={request} />
      </div>
    </section>
  );
}

function SidePanel({ request }: { readonly request: RequestRecord }) {
  const label = statusLabel(request.readingState, request.light);
  const readiness = readinessSentence(request.light, request.detail);
  const detail = request.detail;
  return (
    <aside className="request-panel" aria-labelledby="request-understood">
      <h2 id="request-understood" className="page-subtitle">
        {t.understood}
      </h2>
      <p className="page-text">{arrivalLine(request.source, request.receivedAt, request.timeZone)}</p>
      <p className={`page-text requests-tone--${label.tone}`}>{label.text}</p>
      {isReading(request) && (
        <p className="page-text" role="status">
          {t.reading}
        </p>
      )}
      {request.readingState === "A_LIRE_VOUS_MEME" && <p className="page-text">{t.readYourself}</p>}
      {detail && detail.lines.length > 0 && (
        <ul className="plain-list">
          {detail.lines.map((line, index) => (
            // biome-ignore lint/suspicious/noArrayIndexKey: the lines never move
            <li key={index}>
              {line.label}
              {line.itemId === null && t.notInCatalogue} · {lineQuantity(line)}
            </li>
          ))}
        </ul>
      )}
      <p className="page-text">
        {t.when} : {wishedText(request.wished)}
      </p>
      {readiness && <p className={`page-text requests-tone--${label.tone}`}>{readiness}</p>}
      {detail?.slot && detail.staleAgenda && (
        <p className="notice notice--warning">{t.staleAgenda(detail.staleAgenda.label)}</p>
      )}
      {request.light === "ROUGE" && detail?.question && (
        <p className="page-text">
          {t.questionToAsk} : « {detail.question} »
        </p>
      )}
    </aside>
  );
}

const CONTACT_MAX = { name: 120, email: 254, phone: 30, address: 300 } as const;

function ContactForm({
  contact,
  warning,
  busy,
  onSave,
}: {
  readonly contact: Contact;
  readonly warning: boolean;
  readonly busy: boolean;
  readonly onSave: (contact: {
    name: string;
    email: string | null;
    phone: string | null;
    address: string | null;
  }) => void;
}) {
  const id = useId();
  const [values, setValues] = useState({
    name: contact.name ?? "",
    email: contact.email ?? "",
    phone: contact.phone ?? "",
    address: contact.address ?? "",
  });
  const [problem, setProblem] = useState<string | null>(null);
  const nameField = useRef<HTMLInputElement>(null);
  const orNull = (text: string) => (text.trim() === "" ? null : text.trim());
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    if (values.name.trim() === "") {
      setProblem(t.nameMissing);
      nameField.current?.focus();
      return;
    }
    setProblem(null);
    onSave({
      name: values.name.trim(),
      email: orNull(values.email),
      phone: orNull(values.phone),
      address: orNull(values.address),
    });
  };
  const field = (name: keyof typeof values, label: string, type: string) => (
    <div className="field">
      <label className="field__label" htmlFor={`${id}-${name}`}>
        {label}
      </label>
      {name === "address" ? (
        <textarea
          id={`${id}-${name}`}
          className="field__input"
          rows={3}
          maxLength={CONTACT_MAX[name]}
          value={values[name]}
          onChange={(event) => setValues({ ...values, [name]: event.target.value })}
        />
      ) : (
        <input
          id={`${id}-${name}`}
          ref={name === "name" ? nameField : undefined}
          className="field__input"
          type={type}
          maxLength={CONTACT_MAX[name]}
          value={values[name]}
          aria-invalid={name === "name" && problem !== null ? true : undefined}
          onChange={(event) => setValues({ ...values, [name]: event.target.value })}
        />
      )}
    </div>
  );
  return (
    <form noValidate id="request-contact" className="form" onSubmit={submit}>
      {warning && (
        <p className="notice notice--warning" role="alert">
          {t.checkEmailFirst}
        </p>
      )}
      {field("name", t.name, "text")}
      {problem && (
        <p className="field__problem" role="alert">
          {problem}
        </p>
      )}
      {field("email", t.email, "email")}
      {field("phone", t.phone, "tel")}
      {field("address", t.address, "text")}
    </form>
  );
}
