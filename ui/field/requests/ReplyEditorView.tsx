// The reply to a customer's request: the draft the service proposes (a slot,
// a question or thanks), retouched, then put in "À valider".

import { type FormEvent, useEffect, useId, useState } from "react";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { failureCode, requestError } from "./request-messages";
import { type ReplyDraft, readActionId, readDraft } from "./request-records";
import { slotWords } from "./request-rules";
import { requestTexts as t } from "./request-texts";
import "./requests.css";

type Notice = { readonly text: string; readonly tone: "info" | "warning" };

type Load =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  | { readonly status: "ready"; readonly draft: ReplyDraft };

export function ReplyEditorView({ params }: ScreenProps<"reponse-demande">) {
  // Rebuilt for another request or another initial slot.
  const initial = params.initial === undefined ? null : readDraft(params.initial);
  const key = `${params.id}|${initial?.slot?.startsAt ?? ""}|${params.notice ?? ""}`;
  return <ReplyEditor key={key} requestId={params.id} initial={initial} notice={params.notice ?? null} />;
}

function ReplyEditor({
  requestId,
  initial,
  notice: givenNotice,
}: {
  readonly requestId: string;
  readonly initial: ReplyDraft | null;
  readonly notice: string | null;
}) {
  const frame = useFrame();
  const id = useId();
  const [load, setLoad] = useState<Load>(initial ? { status: "ready", draft: initial } : { status: "loading" });
  const [subject, setSubject] = useState(initial?.subject ?? "");
  const [text, setText] = useState(initial?.text ?? "");
  const [busy, setBusy] = useState(false);
  const [notice, setNotice] = useState<Notice | null>(givenNotice ? { text: givenNotice, tone: "info" } : null);

  // biome-ignore lint/correctness/useExhaustiveDependencies: the draft is loaded once per opening
  useEffect(() => {
    if (initial) return;
    let shown = true;
    frame.client.requestReply(requestId).then(
      (answer) => {
        if (!shown) return;
        const draft = readDraft(answer);
        setLoad({ status: "ready", draft });
        setSubject(draft.subject);
        setText(draft.text);
      },
      (failure: unknown) => shown && setLoad({ status: "failed", message: requestError(failure) }),
    );
    return () => {
      shown = false;
    };
  }, [frame.client, requestId]);

  const back = () => frame.goBack(view("demande", { id: requestId }));
  if (load.status !== "ready") {
    return (
      <section aria-busy={load.status === "loading"}>
        <h1 className="page-title" tabIndex={-1}>
          {t.reply}
        </h1>
        {load.status === "loading" ? (
          <p className="page-text">{t.loading}</p>
        ) : (
          <p className="notice notice--warning" role="alert">
            {load.message}
          </p>
        )}
        <div className="button-row">
          <button type="button" className="button" onClick={back}>
            {t.back}
          </button>
        </div>
      </section>
    );
  }

  const draft = load.draft;
  const slotTaken = () => {
    frame.client.requestReply(requestId).then(
      (answer) => {
        const fresh = readDraft(answer);
        setLoad({ status: "ready", draft: fresh });
        setSubject(fresh.subject);
        setText(fresh.text);
        setNotice({ text: fresh.slot ? t.slotTakenNew(slotWords(fresh.slot)) : t.slotTaken, tone: "info" });
        setBusy(false);
      },
      () => {
        setNotice({ text: t.slotTaken, tone: "warning" });
        setBusy(false);
      },
    );
  };
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    if (subject.trim() === "" || text.trim() === "") {
      setNotice({ text: t.blankReply, tone: "warning" });
      return;
    }
    setBusy(true);
    setNotice(null);
    frame.client.createRequestReply(requestId, { subject, text, slotStartsAt: draft.slot?.startsAt ?? null }).then(
      (answer) => frame.navigate(view("verifier", { id: readActionId(answer) })),
      (failure: unknown) => {
        if (failureCode(failure) === "CRENEAU_PRIS") {
          slotTaken();
          return;
        }
        setBusy(false);
        setNotice({ text: requestError(failure), tone: "warning" });
      },
    );
  };

  return (
    <section aria-busy={busy}>
      <h1 className="page-title" tabIndex={-1}>
        {draft.kind === "QUESTION" ? t.askQuestion : t.reply}
      </h1>
      {notice && (
        <p
          className={notice.tone === "warning" ? "notice notice--warning" : "notice"}
          role={notice.tone === "warning" ? "alert" : "status"}
        >
          {notice.text}
        </p>
      )}
      <p className="page-text">
        {t.to} : {draft.toName ? `${draft.toName} — ` : ""}
        {draft.to}
      </p>
      {draft.slot && (
        <p className="page-text">
          {t.proposedSlot} : {slotWords(draft.slot)}
        </p>
      )}
      <form noValidate className="form" onSubmit={submit}>
        <div className="field">
          <label className="field__label" htmlFor={`${id}-subject`}>
            {t.subject}
          </label>
          <input
            id={`${id}-subject`}
            className="field__input"
            maxLength={200}
            value={subject}
            onChange={(event) => setSubject(event.target.value)}
          />
        </div>
        <div className="field">
          <label className="field__label" htmlFor={`${id}-text`}>
            {t.text}
          </label>
          <textarea
            id={`${id}-text`}
            className="field__input"
            rows={10}
            maxLength={20000}
            value={text}
            aria-describedby={`${id}-hint`}
            onChange={(event) => setText(event.target.value)}
          />
          <p id={`${id}-hint`} className="field__help">
            {t.replyHint}
          </p>
        </div>
        <div className="button-row">
          <button type="submit" className="button button--primary" disabled={busy}>
            {t.toApprove}
          </button>
          <button type="button" className="button" onClick={back}>
            {t.back}
          </button>
        </div>
      </form>
    </section>
  );
}
