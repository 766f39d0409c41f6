// "Supprimer ce brouillon ?", drawn in place of the buttons, keeping the
// keyboard inside it until it is answered.

import { useRef } from "react";
import { useFocusTrap } from "../../core/frame/dialog/use-focus-trap";
import { editorTexts as t } from "./quote-texts";

export interface DiscardConfirmationProps {
  readonly busy: boolean;
  readonly onYes: () => void;
  readonly onNo: () => void;
}

export function DiscardConfirmation({ busy, onYes, onNo }: DiscardConfirmationProps) {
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
        {t.discardQuestion}
      </p>
      <div className="button-row">
        <button type="button" className="button button--danger" disabled={busy} onClick={onYes}>
          {t.discardYes}
        </button>
        <button type="button" className="button" ref={no} disabled={busy} onClick={onNo}>
          {t.discardNo}
        </button>
      </div>
    </div>
  );
}
