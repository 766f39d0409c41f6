// Sign-up (view `inscription`): the company, the owner's first name and e-mail.

import { type FormEvent, useState } from "react";
import { errorMessage } from "../api";
import { useFrame } from "../frame/frame-context";
import { view } from "../frame/views";
import { signUpTexts as t } from "./session-texts";
import "./session.css";

export function SignUpView() {
  const frame = useFrame();
  const [organizationName, setOrganizationName] = useState("");
  const [displayName, setDisplayName] = useState("");
  const [email, setEmail] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    setError(null);
    const guard = frame.guard();
    try {
      await frame.client.signup({ organizationName, displayName, email });
      guard.go(view("connexion", { email, codeSent: true }));
    } catch (failure) {
      setError(errorMessage(failure, "general"));
      setBusy(false);
    }
  };

  return (
    <section className="session-view">
      <h1 className="page-title">{t.title}</h1>
      <form className="form" onSubmit={submit}>
        <label className="field">
          <span className="field__label">{t.organizationName}</span>
          <input
            className="field__input"
            name="organizationName"
            autoComplete="organization"
            required
            value={organizationName}
            onChange={(e) => setOrganizationName(e.target.value)}
          />
        </label>
        <label className="field">
          <span className="field__label">{t.displayName}</span>
          <input
            className="field__input"
            name="displayName"
            autoComplete="given-name"
            required
            value={displayName}
            onChange={(e) => setDisplayName(e.target.value)}
          />
        </label>
        <label className="field">
          <span className="field__label">{t.email}</span>
          <input
            className="field__input"
            type="email"
            name="email"
            inputMode="email"
            autoComplete="email"
            required
            value={email}
            onChange={(e) => setEmail(e.target.value)}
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
          {t.signIn}
        </button>
      </div>
    </section>
  );
}
