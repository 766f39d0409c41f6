// Sign-up (view `inscription`): the company, the owner's first name and e-mail.

import { useState } from "react";
import { EmailField } from "../frame/forms/EmailField";
import { TextField } from "../frame/forms/TextField";
import { useSubmit } from "../frame/forms/use-submit";
import { useFrame } from "../frame/frame-context";
import { ViewLink } from "../frame/ViewLink";
import { view } from "../frame/views";
import { SessionForm } from "./SessionForm";
import { signUpTexts as t } from "./sign-in-texts";
import "./sign-in.css";

export function SignUpView() {
  const frame = useFrame();
  const [organizationName, setOrganizationName] = useState("");
  const [displayName, setDisplayName] = useState("");
  const [email, setEmail] = useState("");
  const form = useSubmit("general");

  const submit = form.submit(
    async () => {
      const guard = frame.guard();
      await frame.client.signup({ organizationName, displayName, email });
      guard.go(view("connexion", { email, codeSent: true }));
    },
    { leavesView: true },
  );

  return (
    <section className="session-view">
      <h1 className="page-title">{t.title}</h1>
      <SessionForm onSubmit={submit} busy={form.busy} error={form.error} submitLabel={t.submit}>
        <TextField
          label={t.organizationName}
          name="organizationName"
          autoComplete="organization"
          required
          value={organizationName}
          onValue={setOrganizationName}
        />
        <TextField
          label={t.displayName}
          name="displayName"
          autoComplete="given-name"
          required
          value={displayName}
          onValue={setDisplayName}
        />
        <EmailField label={t.email} value={email} onValue={setEmail} />
      </SessionForm>
      <div className="session-links">
        <ViewLink to={view("connexion")}>{t.signIn}</ViewLink>
      </div>
    </section>
  );
}
