// Sign-in (view `connexion`): the e-mail, then the one-time code sent to it.

import { useState } from "react";
import { EmailField } from "../frame/forms/EmailField";
import { TextField } from "../frame/forms/TextField";
import { useSubmit } from "../frame/forms/use-submit";
import { useFrame } from "../frame/frame-context";
import type { ScreenProps } from "../frame/screen-props";
import { ViewLink } from "../frame/ViewLink";
import { view } from "../frame/views";
import { SessionForm } from "./SessionForm";
import { signInTexts as t } from "./sign-in-texts";
import "./sign-in.css";

type Step = "email" | "code";

export function SignInView({ params }: ScreenProps<"connexion">) {
  const frame = useFrame();
  const [step, setStep] = useState<Step>(params.codeSent ? "code" : "email");
  const [email, setEmail] = useState(params.email ?? "");
  const [code, setCode] = useState("");
  const form = useSubmit("connexion");

  const submit = form.submit(
    async () => {
      if (step === "email") {
        await frame.client.requestCode({ email });
        setStep("code");
      } else {
        await frame.client.verifyCode({ email, code });
        // Connected: the home loads and replaces this view.
        await frame.loadHome();
      }
    },
    { leavesView: step === "code" },
  );

  return (
    <section className="session-view">
      <h1 className="page-title">{t.title}</h1>
      <SessionForm
        onSubmit={submit}
        busy={form.busy}
        error={form.error}
        submitLabel={step === "email" ? t.requestCode : t.submit}
      >
        <EmailField label={t.email} value={email} onValue={setEmail} />
        {step === "code" && (
          <>
            <p className="field__help">{t.codeNote}</p>
            <TextField
              label={t.code}
              figures
              type="text"
              name="code"
              inputMode="numeric"
              autoComplete="one-time-code"
              required
              value={code}
              onValue={setCode}
            />
          </>
        )}
      </SessionForm>
      <div className="session-links">
        {step === "code" && (
          <button
            type="button"
            className="link-button"
            onClick={() => {
              form.clearError();
              setStep("email");
            }}
          >
            {t.newCode}
          </button>
        )}
        <ViewLink to={view("inscription")}>{t.signUp}</ViewLink>
        <ViewLink to={view("code-acces")}>{t.pairing}</ViewLink>
      </div>
    </section>
  );
}
