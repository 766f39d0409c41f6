// Sign-in (view `connexion`): the e-mail, then the one-time code sent to it.

import { type FormEvent, useState } from "react";
import { errorMessage } from "../api";
import { useFrame } from "../frame/frame-context";
import type { ScreenProps } from "../frame/screen-props";
import { view } from "../frame/views";
import { signInTexts as t } from "./session-texts";
import "./session.css";

type Step = "email" | "code";

export function SignInView({ params }: ScreenProps<"connexion">) {
  const frame = useFrame();
  const [step, setStep] = useState<Step>(params.codeSent ? "code" : "email");
  const [email, setEmail] = useState(params.email ?? "");
  const [code, setCode] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    setError(null);
    try {
      if (step === "email") {
        await frame.client.requestCode({ email });
        setStep("code");
        setBusy(false);
      } else {
        await frame.client.verifyCode({ email, code });
        // Connected: the home loads and replaces this view.
        await frame.loadHome();
      }
    } catch (failure) {
      setError(errorMessage(failure, "connexion"));
      setBusy(false);
    }
  };

  return (
    <section className="session-view">
      <h1 className="page-title">{t.title}</h1>
      <form className="form" onSubmit={submit}>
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
        {step === "code" && (
          <>
            <p className="field__help">{t.codeNote}</p>
            <label className="field">
              <span className="field__label">{t.code}</span>
              <input
                className="field__input figures"
                type="text"
                name="code"
                inputMode="numeric"
                autoComplete="one-time-code"
                required
                value={code}
                onChange={(e) => setCode(e.target.value)}
              />
            </label>
          </>
        )}
        {error && (
          <p className="notice notice--warning" role="alert">
            {error}
          </p>
        )}
        <button type="submit" className="button button--primary button--wide" disabled={busy}>
          {step === "email" ? t.requestCode : t.submit}
        </button>
      </form>
      <div className="session-links">
        {step === "code" && (
          <button
            type="button"
            className="link-button"
            onClick={() => {
              setError(null);
              setStep("email");
            }}
          >
            {t.newCode}
          </button>
        )}
        <button type="button" className="link-button" onClick={() => frame.navigate(view("inscription"))}>
          {t.signUp}
        </button>
        <button type="button" className="link-button" onClick={() => frame.navigate(view("code-acces"))}>
          {t.pairing}
        </button>
      </div>
    </section>
  );
}
