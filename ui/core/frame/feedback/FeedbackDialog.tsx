// The feedback dialog: a problem or an idea, sent with the screen, the
// version and the platform. Focus stays inside and returns where it was
// (dialog/Dialog.tsx).

import { type FormEvent, useId, useLayoutEffect, useRef, useState } from "react";
import { ApiError } from "../../api";
import { Dialog } from "../dialog/Dialog";
import { focusInside } from "../dialog/focusable";
import { Form } from "../forms/Form";
import { LabelledField } from "../forms/LabelledField";
import { useSubmit } from "../forms/use-submit";
import { WarningNotice } from "../forms/WarningNotice";
import { currentPlatform } from "../platform";
import { feedbackTexts as t } from "./feedback-texts";
import "./feedback.css";

export type FeedbackKind = "SOUCI" | "AMELIORATION";

export const FEEDBACK_MAX_LENGTH = 4000;
const MIN_LENGTH = 3;

export interface FeedbackSender {
  sendFeedback(body: {
    kind: string;
    message: string;
    screen: string;
    appVersion: string;
    platform: string;
  }): Promise<unknown>;
}

export interface FeedbackDialogProps {
  readonly client: FeedbackSender;
  /** The current view's name. */
  readonly screen: string;
  readonly appVersion?: string | undefined;
  readonly onClose: () => void;
}

function failureText(failure: unknown): string {
  if (failure instanceof ApiError && failure.status === 429) return t.tooMany;
  if (failure instanceof ApiError && failure.status === 503) return t.closed;
  return t.failed;
}

export function FeedbackDialog({ client, screen, appVersion, onClose }: FeedbackDialogProps) {
  const messageId = useId();
  const dialogBox = useRef<HTMLDivElement>(null);
  const [kind, setKind] = useState<FeedbackKind>("SOUCI");
  const [message, setMessage] = useState("");
  const [sent, setSent] = useState(false);
  const form = useSubmit(failureText);
  const sending = form.busy;
  const sendingRef = useRef(false);

  // Sending disables the controls and success replaces the form: the focus
  // they held goes back inside, so Tab and Escape still work. Done as the
  // change is drawn, so that no key pressed meanwhile lands outside.
  const opened = useRef(false);
  useLayoutEffect(() => {
    const dialog = dialogBox.current;
    // On opening the dialog places the focus itself.
    const change = opened.current;
    opened.current = true;
    if (!change || !dialog || focusInside(dialog)) return;
    const target = sending ? dialog : (dialog.querySelector<HTMLElement>(sent ? "button" : "textarea") ?? dialog);
    target.focus();
  }, [sending, sent]);

  const close = () => {
    if (!sendingRef.current) onClose();
  };

  const trimmed = message.trim();
  const canSend = trimmed.length >= MIN_LENGTH && !sending;

  const send = (event: FormEvent) => {
    event.preventDefault();
    if (!canSend) return;
    sendingRef.current = true;
    void form.run(async () => {
      try {
        await client.sendFeedback({
          kind,
          message: trimmed,
          screen,
          appVersion: appVersion || "dev",
          platform: currentPlatform(),
        });
        setSent(true);
      } finally {
        sendingRef.current = false;
      }
    });
  };

  return (
    <Dialog title={t.title} onCancel={sending ? undefined : close} boxRef={dialogBox}>
      {sent ? (
        <>
          <p className="notice notice--ok" role="status">
            {t.thanks}
          </p>
          <div className="button-row">
            <button type="button" className="button" onClick={close}>
              {t.close}
            </button>
          </div>
        </>
      ) : (
        <Form onSubmit={send}>
          <fieldset className="choice-group" disabled={sending}>
            <legend className="field__label">{t.kind}</legend>
            <label className="choice">
              <input type="radio" name="kind" checked={kind === "SOUCI"} onChange={() => setKind("SOUCI")} />
              {t.problem}
            </label>
            <label className="choice">
              <input
                type="radio"
                name="kind"
                checked={kind === "AMELIORATION"}
                onChange={() => setKind("AMELIORATION")}
              />
              {t.idea}
            </label>
          </fieldset>
          <LabelledField id={messageId} label={t.message}>
            <textarea
              id={messageId}
              aria-describedby={`${messageId}-help`}
              className="field__input"
              name="message"
              rows={6}
              maxLength={FEEDBACK_MAX_LENGTH}
              placeholder={kind === "SOUCI" ? t.problemPlaceholder : t.ideaPlaceholder}
              value={message}
              disabled={sending}
              onChange={(e) => setMessage(e.target.value)}
            />
            <p id={`${messageId}-help`} className="field__help">
              {t.attached}
            </p>
          </LabelledField>
          <WarningNotice message={form.error} />
          <div className="button-row">
            <button type="submit" className="button button--primary" disabled={!canSend}>
              {sending ? t.sending : t.send}
            </button>
            <button type="button" className="button" disabled={sending} onClick={close}>
              {t.close}
            </button>
          </div>
        </Form>
      )}
    </Dialog>
  );
}
