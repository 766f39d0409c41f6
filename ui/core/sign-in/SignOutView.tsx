// Sign-out confirmation (view `deconnexion`): unsent work would be lost. It
// is a confirmation dialog taking the whole page: the keyboard stays in it,
// Escape stays (as "Rester"), and the focus starts on "Rester".

import { useId, useRef, useState } from "react";
import { useFocusTrap } from "../frame/dialog/use-focus-trap";
import { useFrame } from "../frame/frame-context";
import type { ScreenProps } from "../frame/screen-props";
import { signOutTexts as t, unsentWorkText } from "./sign-in-texts";
import "./sign-in.css";

export function SignOutView({ params }: ScreenProps<"deconnexion">) {
  const frame = useFrame();
  const [busy, setBusy] = useState(false);
  const titleId = useId();
  const textId = useId();
  const box = useRef<HTMLElement>(null);
  const stayButton = useRef<HTMLButtonElement>(null);
  const stay = () => frame.navigate(params.back);
  const onKeyDown = useFocusTrap(box, { onEscape: busy ? undefined : stay, initialFocus: stayButton });
  return (
    <section
      ref={box}
      className="session-view"
      role="alertdialog"
      aria-modal="true"
      aria-labelledby={titleId}
      aria-describedby={textId}
      onKeyDown={onKeyDown}
    >
      <h1 id={titleId} className="page-title">
        {t.title}
      </h1>
      <p id={textId} className="notice notice--warning">
        {unsentWorkText(params.pending)}
      </p>
      <div className="button-row">
        <button ref={stayButton} type="button" className="button button--primary" disabled={busy} onClick={stay}>
          {t.stay}
        </button>
        <button
          type="button"
          className="button button--danger"
          disabled={busy}
          onClick={() => {
            setBusy(true);
            void frame.signOutNow();
          }}
        >
          {t.anyway}
        </button>
      </div>
    </section>
  );
}
