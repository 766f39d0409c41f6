// "Supprimer ce brouillon ?", drawn in place of the buttons, keeping the
// keyboard inside it until it is answered.

import { useRef } from "react";
import { useFocusTrap } from "../../core/frame/dialog/use-focus-trap";
import { editorTexts as t } from "./quote-texts";

export interface DiscardConfirmationProps {
  readonly busy: boolean;
  readonly onYes: () => void;
  readonly onNo: () => void;
  /** The question and answers, when they are not the quote draft's. */
  readonly texts?: { readonly question: string; readonly yes: string; readonly no: string };
}

export function DiscardConfirmation({ busy, onYes, onNo, texts }: DiscardConfirmationProps) {
  const words = texts ?? { question: t.discardQuestion, yes: t.discardYes, no: t.discardNo };
  const box = useRef<HTMLDivElement>(null);
  const no = useRef<HTMLButtonElement>(null);
  const onKeyDown = useFocusTrap(box, { onEscape: busy ? undefined : onNo, initialFocus: no });
  return (
    <div
      ref={box}
      className="card quote-confirm"
      role="alertdialog"
      aria-labelledby="quote-discard-question"
      onKeyDown={onKeyDown}
    >
      <p id="quote-discard-question" className="page-text">
        {words.question}
      </p>
      <div className="button-row">
        <button type="button" className="button button--danger" disabled={busy} onClick={onYes}>
          {words.yes}
        </button>
        <button type="button" className="button" ref={no} disabled={busy} onClick={onNo}>
          {words.no}
        </button>
      </div>
    </div>
  );
}
