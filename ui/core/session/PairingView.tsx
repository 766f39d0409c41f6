// Pairing (view `code-acces`): a field user joins with the access code their owner gave them.

import { type FormEvent, useState } from "react";
import { errorMessage } from "../api";
import { useFrame } from "../frame/frame-context";
import { view } from "../frame/views";
import { pairingTexts as t } from "./session-texts";
import "./session.css";

export function PairingView() {
  const frame = useFrame();
  const [code, setCode] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    setError(null);
    try {
      await frame.client.pair({ code });
      await frame.loadHome();
    } catch (failure) {
      setError(errorMessage(failure, "acces"));
      setBusy(false);
    }
  };

  return (
    <section className="session-view">
      <h1 className="page-title">{t.title}</h1>
      <p className="page-text">{t.note}</p>
      <form className="form" onSubmit={submit}>
        <label className="field">
          <span className="field__label">{t.code}</span>
          <input
            className="field__input figures"
            name="code"
            autoComplete="one-time-code"
            autoCapitalize="characters"
            required
            value={code}
            onChange={(e) => setCode(e.target.value)}
          />
        </label>
        {error && (
          <p className="notice notice--warning" role="alert">
            {error}
          </p>
        )}
        <button type="submit" className="button button--primary button--wide" disabled={busy}>
          {t.submit}
        </button>
      </form>
      <div className="session-links">
        <button type="button" className="link-button" onClick={() => frame.navigate(view("connexion"))}>
          {t.back}
        </button>
      </div>
    </section>
  );
}
