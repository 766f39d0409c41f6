// Sign-out confirmation (view `deconnexion`): unsent work would be lost.

import { useState } from "react";
import { useFrame } from "../frame/frame-context";
import type { ScreenProps } from "../frame/screen-props";
import { signOutTexts as t, unsentWorkText } from "./sign-in-texts";
import "./sign-in.css";

export function SignOutView({ params }: ScreenProps<"deconnexion">) {
  const frame = useFrame();
  const [busy, setBusy] = useState(false);
  return (
    <section className="session-view">
      <h1 className="page-title">{t.title}</h1>
      <p className="notice notice--warning">{unsentWorkText(params.pending)}</p>
      <div className="button-row">
        <button
          type="button"
          className="button button--primary"
          disabled={busy}
          onClick={() => frame.navigate(params.back)}
        >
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
