// The feedback dialog: a problem or an idea, sent with the screen, the
// version and the platform. Focus stays inside and returns where it was.

import { type FormEvent, type KeyboardEvent, useEffect, useId, useRef, useState } from "react";
import { ApiError } from "../../api";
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

const FOCUSABLE =
  'button:not(:disabled), textarea:not(:disabled), input:not(:disabled), [tabindex]:not([tabindex="-1"])';

export function FeedbackDialog({ client, screen, appVersion, onClose }: FeedbackDialogProps) {
  const titleId = useId();
  const messageId = useId();
  const dialog = useRef<HTMLDivElement>(null);
  const [kind, setKind] = useState<FeedbackKind>("SOUCI");
  const [message, setMessage] = useState("");
  const [sent, setSent] = useState(false);
  const form = useSubmit(failureText);
  const sending = form.busy;
  const sendingRef = useRef(false);

  // Focus moves into the dialog, and back where it was when the dialog closes.
  useEffect(() => {
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    dialog.current?.querySelector<HTMLElement>(`input:checked, ${FOCUSABLE}`)?.focus();
    const keepInside = (event: FocusEvent) => {
      const box = dialog.current;
      if (box && event.target instanceof Node && !box.contains(event.target)) {
        box.querySelector<HTMLElement>(FOCUSABLE)?.focus();
      }
    };
    document.addEventListener("focusin", keepInside);
    return () => {
      document.removeEventListener("focusin", keepInside);
      previous?.focus();
    };
  }, []);

  // Sending disables the controls and success replaces the form: the focus
  // they held goes back inside, so Tab and Escape still work.
  useEffect(() => {
    const box = dialog.current;
    if (!box || (document.activeElement instanceof Node && box.contains(document.activeElement))) return;
    const target = sending ? box : (box.querySelector<HTMLElement>(sent ? "button" : "textarea") ?? box);
    target.focus();
  }, [sending, sent]);

  const close = () => {
    if (!sendingRef.current) onClose();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === "Escape") {
      event.preventDefault();
      close();
      return;
    }
    if (event.key !== "Tab") return;
    const focusable = [...(dialog.current?.querySelectorAll<HTMLElement>(FOCUSABLE) ?? [])].filter(
      (el) => !(el instanceof HTMLInputElement && el.type === "radio" && !el.checked),
    );
    const first = focusable[0];
    const last = focusable.at(-1);
    if (!first || !last) return;
    if (event.shiftKey && document.activeElement === first) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && document.activeElement === last) {
      event.preventDefault();
      first.focus();
    }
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
    // biome-ignore lint/a11y/noStaticElementInteractions: a press on the backdrop closes the dialog; Escape does too
    <div
      className="dialog-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) close();
      }}
    >
      <div
        ref={dialog}
        className="dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        onKeyDown={onKeyDown}
      >
        <h2 id={titleId} className="dialog__title">
          {t.title}
        </h2>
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
          <form className="form" onSubmit={send}>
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
          </form>
        )}
      </div>
    </div>
  );
}
