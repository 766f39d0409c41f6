// Sign-up (view `inscription`): the company, the owner's first name and e-mail.

import { useRef, useState } from "react";
import { EmailField } from "../frame/forms/EmailField";
import { useFieldChecks } from "../frame/forms/field-checks";
import { TextField } from "../frame/forms/TextField";
import { useSubmit } from "../frame/forms/use-submit";
import { useFrame } from "../frame/frame-context";
import { ViewLink } from "../frame/ViewLink";
import { view } from "../frame/views";
import { SessionForm } from "./SessionForm";
import { signInFields } from "./sign-in-fields";
import { signUpTexts as t } from "./sign-in-texts";
import "./sign-in.css";

type Field = "organizationName" | "displayName" | "email";

export function SignUpView() {
  const frame = useFrame();
  const [organizationName, setOrganizationName] = useState("");
  const [displayName, setDisplayName] = useState("");
  const [email, setEmail] = useState("");
  const form = useSubmit("general");
  const checks = useFieldChecks<Field>();
  const inputs = {
    organizationName: useRef<HTMLInputElement>(null),
    displayName: useRef<HTMLInputElement>(null),
    email: useRef<HTMLInputElement>(null),
  };

  const submit = form.submit(
    async () => {
      const guard = frame.guard();
      await frame.client.signup({ organizationName, displayName, email });
      guard.go(view("connexion", { email, codeSent: true }));
    },
    {
      leavesView: true,
      check: () =>
        checks.passes([
          {
            name: "organizationName",
            kind: signInFields.organizationName,
            typed: organizationName,
            input: inputs.organizationName,
          },
          { name: "displayName", kind: signInFields.displayName, typed: displayName, input: inputs.displayName },
          { name: "email", kind: signInFields.email, typed: email, input: inputs.email },
        ]),
    },
  );

  const changed = (field: Field, set: (value: string) => void) => (value: string) => {
    set(value);
    checks.clear(field);
  };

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
          onValue={changed("organizationName", setOrganizationName)}
          problem={checks.problem("organizationName")}
          inputRef={inputs.organizationName}
        />
        <TextField
          label={t.displayName}
          name="displayName"
          autoComplete="given-name"
          required
          value={displayName}
          onValue={changed("displayName", setDisplayName)}
          problem={checks.problem("displayName")}
          inputRef={inputs.displayName}
        />
        <EmailField
          label={t.email}
          value={email}
          onValue={changed("email", setEmail)}
          problem={checks.problem("email")}
          inputRef={inputs.email}
        />
      </SessionForm>
      <div className="session-links">
        <ViewLink to={view("connexion")}>{t.signIn}</ViewLink>
      </div>
    </section>
  );
}
