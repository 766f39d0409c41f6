// The question before cutting a member's access, in the member's row: the
// keyboard stays in it, Escape answers "Annuler", and the focus goes back to
// "Couper l'accès".

import { useId, useRef } from "react";
import { useFocusTrap } from "../../core/frame/dialog/use-focus-trap";
import { teamTexts as t } from "./team-texts";

export interface ConfirmDisableProps {
  readonly name: string;
  readonly busy: boolean;
  readonly onConfirm: () => void;
  readonly onCancel: () => void;
}

export function ConfirmDisable({ name, busy, onConfirm, onCancel }: ConfirmDisableProps) {
  const box = useRef<HTMLDivElement>(null);
  const cancel = useRef<HTMLButtonElement>(null);
  const questionId = useId();
  const onKeyDown = useFocusTrap(box, { onEscape: busy ? undefined : onCancel, initialFocus: cancel });
  return (
    <div
      ref={box}
      className="team-member__confirm"
      role="alertdialog"
      aria-modal="true"
      aria-label={t.disable}
      aria-describedby={questionId}
      onKeyDown={onKeyDown}
    >
      <p id={questionId}>{t.confirmDisable(name)}</p>
      <div className="team-member__actions">
        <button type="button" className="button button--danger" disabled={busy} onClick={onConfirm}>
          {t.confirmYes}
        </button>
        <button ref={cancel} type="button" className="button" disabled={busy} onClick={onCancel}>
          {t.confirmNo}
        </button>
      </div>
    </div>
  );
}
