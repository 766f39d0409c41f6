// "Demandes" and "Demandes ignorées": the customers' requests, newest first,
// the likely spam folded apart; the paste mode turns a pasted e-mail into a
// request.

import { type FormEvent, useEffect, useId, useState } from "react";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { useFrame, useLayoutMode } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { requestError } from "./request-messages";
import { type RequestSummary, readSummaries } from "./request-records";
import { receivedDate, statusLabel } from "./request-rules";
import { requestTexts as t } from "./request-texts";
import "./requests.css";

type Load =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  | { readonly status: "ready"; readonly ignored: boolean; readonly requests: readonly RequestSummary[] };

const PASTE_MAX = 20000;

export function RequestsListView(_: ScreenProps<"demandes">) {
  const frame = useFrame();
  const mode = useLayoutMode();
  const [ignored, setIgnored] = useState(false);
  const [load, setLoad] = useState<Load>({ status: "loading" });
  const [pasting, setPasting] = useState(false);

  // biome-ignore lint/correctness/useExhaustiveDependencies: read again when the frame asks for a refresh
  useEffect(() => {
    let shown = true;
    // A refresh keeps the list shown until the new one arrives; another set shows nothing until then.
    setLoad((current) => (current.status === "ready" && current.ignored === ignored ? current : { status: "loading" }));
    frame.client.requests({ ignored }).then(
      (answer) => shown && setLoad({ status: "ready", ignored, requests: readSummaries(answer) }),
      (failure: unknown) => shown && setLoad({ status: "failed", message: requestError(failure) }),
    );
    return () => {
      shown = false;
    };
  }, [frame.client, ignored, frame.refreshKey]);

  const requests = load.status === "ready" ? load.requests : [];
  const main = requests.filter((request) => request.readingState !== "INDESIRABLE");
  const spam = requests.filter((request) => request.readingState === "INDESIRABLE");
  const empty = load.status === "ready" && requests.length === 0;
  const cards = empty && !ignored && !pasting && mode === "shell";
  const open = (id: string) => frame.navigate(view("demande", { id }));
  const toggle = () => {
    setIgnored(!ignored);
    setPasting(false);
  };

  return (
    <section className="requests-screen" aria-busy={load.status === "loading"}>
      <h1 className="page-title" tabIndex={-1}>
        {ignored ? t.ignoredTitle : t.listTitle}
      </h1>
      {pasting ? (
        <PasteForm onCancel={() => setPasting(false)} onRead={open} />
      ) : (
        <div className="button-row">
          {!cards && !ignored && (
            <button type="button" className="button button--primary" onClick={() => setPasting(true)}>
              {t.paste}
            </button>
          )}
          {!cards && (
            <>
              <button type="button" className="button" onClick={() => frame.navigate(view("lien-demande"))}>
                {t.myLink}
              </button>
              <button type="button" className="button" onClick={() => frame.navigate(view("adresse-transfert"))}>
                {t.myAddress}
              </button>
            </>
          )}
          <button type="button" className="link-button" onClick={toggle}>
            {ignored ? t.showCurrent : t.showIgnored}
          </button>
        </div>
      )}
      {frame.offline && <p className="notice">{t.offline}</p>}
      {load.status === "failed" && (
        <p className="notice notice--warning" role="alert">
          {load.message}
        </p>
      )}
      {cards && (
        <>
          <p className="page-text">{t.emptyCards}</p>
          <div className="requests-cards">
            <Card title={t.paste} text={t.pasteCard} onChoose={() => setPasting(true)} />
            <Card title={t.myLink} text={t.linkCard} onChoose={() => frame.navigate(view("lien-demande"))} />
            <Card title={t.myAddress} text={t.addressCard} onChoose={() => frame.navigate(view("adresse-transfert"))} />
          </div>
        </>
      )}
      {empty && !cards && <p className="page-text">{t.empty}</p>}
      {main.length > 0 && <Rows requests={main} onOpen={open} />}
      {spam.length > 0 && (
        <details className="requests-spam">
          <summary>{t.spamGroup(spam.length)}</summary>
          <Rows requests={spam} onOpen={open} />
        </details>
      )}
      <div className="button-row">
        <BackHomeButton label={t.backHome} />
      </div>
    </section>
  );
}

function Rows({
  requests,
  onOpen,
}: {
  readonly requests: readonly RequestSummary[];
  readonly onOpen: (id: string) => void;
}) {
  return (
    <ul className="requests-list">
      {requests.map((request) => {
        const label = statusLabel(request.readingState, request.light);
        return (
          <li key={request.id}>
            <button type="button" className="row-button requests-row" onClick={() => onOpen(request.id)}>
              <span className={request.status === "NOUVELLE" ? "requests-row__name--new" : undefined}>
                {request.name ?? t.noName}
              </span>
              <span>{receivedDate(request.receivedAt, request.timeZone)}</span>
              <span className="requests-row__summary">{request.summary}</span>
              <span className={`requests-tone--${label.tone}`}>{label.text}</span>
            </button>
          </li>
        );
      })}
    </ul>
  );
}

function Card({
  title,
  text,
  onChoose,
}: {
  readonly title: string;
  readonly text: string;
  readonly onChoose: () => void;
}) {
  return (
    <button type="button" className="requests-card" onClick={onChoose}>
      <span className="requests-card__title">{title}</span>
      <span>{text}</span>
    </button>
  );
}

function PasteForm({ onCancel, onRead }: { readonly onCancel: () => void; readonly onRead: (id: string) => void }) {
  const frame = useFrame();
  const id = useId();
  const [text, setText] = useState("");
  const [sending, setSending] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (sending || text.trim() === "") return;
    setSending(true);
    setProblem(null);
    frame.client.pasteRequest({ text: text.trim() }).then(
      (answer) => {
        const created = (answer as { readonly id?: unknown }).id;
        if (typeof created === "string") onRead(created);
      },
      (failure: unknown) => {
        setSending(false);
        setProblem(requestError(failure));
      },
    );
  };
  return (
    <form noValidate className="form" onSubmit={submit}>
      <div className="field">
        <label className="field__label" htmlFor={`${id}-text`}>
          {t.pasteLabel}
        </label>
        <textarea
          id={`${id}-text`}
          className="field__input"
          rows={8}
          maxLength={PASTE_MAX}
          value={text}
          aria-describedby={`${id}-hint`}
          onChange={(event) => setText(event.target.value)}
        />
        <p id={`${id}-hint`} className="field__help">
          {t.pasteHint}
        </p>
      </div>
      {problem && (
        <p className="notice notice--warning" role="alert">
          {problem}
        </p>
      )}
      <div className="button-row">
        <button type="submit" className="button button--primary" disabled={sending || text.trim() === ""}>
          {t.readText}
        </button>
        <button type="button" className="button" onClick={onCancel}>
          {t.cancel}
        </button>
      </div>
    </form>
  );
}
