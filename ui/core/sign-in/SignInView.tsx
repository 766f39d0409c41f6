// Sign-in (view `connexion`): the e-mail, then the one-time code sent to it.

import { useEffect, useRef, useState } from "react";
import { EmailField } from "../frame/forms/EmailField";
import { type FieldToCheck, useFieldChecks } from "../frame/forms/field-checks";
import { TextField } from "../frame/forms/TextField";
import { useSubmit } from "../frame/forms/use-submit";
import { useFrame } from "../frame/frame-context";
import type { ScreenProps } from "../frame/screen-props";
import { ViewLink } from "../frame/ViewLink";
import { view } from "../frame/views";
import { SessionForm } from "./SessionForm";
import { signInFields } from "./sign-in-fields";
import { signInTexts as t } from "./sign-in-texts";
import "./sign-in.css";

type Step = "email" | "code";
type Field = "email" | "code";

export function SignInView({ params }: ScreenProps<"connexion">) {
  const frame = useFrame();
  const [step, setStep] = useState<Step>(params.codeSent ? "code" : "email");
  const [email, setEmail] = useState(params.email ?? "");
  const [code, setCode] = useState("");
  const form = useSubmit("connexion");
  const checks = useFieldChecks<Field>();
  const emailInput = useRef<HTMLInputElement>(null);
  const codeInput = useRef<HTMLInputElement>(null);
  /** The step whose field takes the focus once it is drawn: the user moved there. */
  const focusStep = useRef<Step | null>(null);

  useEffect(() => {
    if (focusStep.current !== step) return;
    focusStep.current = null;
    (step === "code" ? codeInput : emailInput).current?.focus();
  }, [step]);

  const goTo = (next: Step) => {
    focusStep.current = next;
    setStep(next);
  };

  const submit = form.submit(
    async () => {
      if (step === "email") {
        await frame.client.requestCode({ email });
        // Whoever pressed Enter types the code next, not into the address.
        goTo("code");
      } else {
        await frame.client.verifyCode({ email, code });
        // Connected: the home loads and replaces this view.
        await frame.loadHome();
      }
    },
    {
      leavesView: step === "code",
      check: () => {
        const fields: FieldToCheck<Field>[] = [
          { name: "email", kind: signInFields.email, typed: email, input: emailInput },
        ];
        if (step === "code") fields.push({ name: "code", kind: signInFields.code, typed: code, input: codeInput });
        return checks.passes(fields);
      },
    },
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
        <EmailField
          label={t.email}
          value={email}
          onValue={(value) => {
            setEmail(value);
            checks.clear("email");
          }}
          problem={checks.problem("email")}
          inputRef={emailInput}
        />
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
              onValue={(value) => {
                setCode(value);
                checks.clear("code");
              }}
              problem={checks.problem("code")}
              inputRef={codeInput}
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
              checks.clear("code");
              goTo("email");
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
