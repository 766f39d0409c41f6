// Pairing (view `code-acces`): a field user joins with the access code their owner gave them.

import { useRef, useState } from "react";
import { useFieldChecks } from "../frame/forms/field-checks";
import { TextField } from "../frame/forms/TextField";
import { useSubmit } from "../frame/forms/use-submit";
import { useFrame } from "../frame/frame-context";
import { ViewLink } from "../frame/ViewLink";
import { view } from "../frame/views";
import { SessionForm } from "./SessionForm";
import { signInFields } from "./sign-in-fields";
import { pairingTexts as t } from "./sign-in-texts";
import "./sign-in.css";

export function PairingView() {
  const frame = useFrame();
  const [code, setCode] = useState("");
  const form = useSubmit("acces");
  const checks = useFieldChecks<"code">();
  const codeInput = useRef<HTMLInputElement>(null);

  const submit = form.submit(
    async () => {
      await frame.client.pair({ code });
      await frame.loadHome();
    },
    {
      leavesView: true,
      check: () => checks.passes([{ name: "code", kind: signInFields.pairingCode, typed: code, input: codeInput }]),
    },
  );

  return (
    <section className="session-view">
      <h1 className="page-title">{t.title}</h1>
      <p className="page-text">{t.note}</p>
      <SessionForm onSubmit={submit} busy={form.busy} error={form.error} submitLabel={t.submit}>
        <TextField
          label={t.code}
          figures
          name="code"
          autoComplete="one-time-code"
          autoCapitalize="characters"
          required
          value={code}
          onValue={(value) => {
            setCode(value);
            checks.clear("code");
          }}
          problem={checks.problem("code")}
          inputRef={codeInput}
        />
      </SessionForm>
      <div className="session-links">
        <ViewLink to={view("connexion")}>{t.back}</ViewLink>
      </div>
    </section>
  );
}
