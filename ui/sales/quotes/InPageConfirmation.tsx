// A question drawn in place of the actions, keeping the keyboard inside it
// until it is answered; "Non" (or Escape) closes it.

import { useRef } from "react";
import { useFocusTrap } from "../../core/frame/dialog/use-focus-trap";
import { signedTexts as t } from "./signing-texts";

export interface InPageConfirmationProps {
  readonly question: string;
  readonly yes: string;
  readonly busy: boolean;
  readonly onYes: () => void;
  readonly onNo: () => void;
}

export function InPageConfirmation({ question, yes, busy, onYes, onNo }: InPageConfirmationProps) {
  const box = useRef<HTMLDivElement>(null);
  const no = useRef<HTMLButtonElement>(null);
  const onKeyDown = useFocusTrap(box, { onEscape: busy ? undefined : onNo, initialFocus: no });
  return (
    <div
      ref={box}
      className="card quote-confirm"
      role="alertdialog"
      aria-labelledby="quote-confirm-question"
      onKeyDown={onKeyDown}
    >
      <p id="quote-confirm-question" className="page-text">
        {question}
      </p>
      <div className="button-row">
        <button type="button" className="button button--primary" disabled={busy} onClick={onYes}>
          {yes}
        </button>
        <button type="button" className="button" ref={no} disabled={busy} onClick={onNo}>
          {t.no}
        </button>
      </div>
    </div>
  );
}
