// The client form, used as a screen (new client, client card) and inside the
// quote and invoice editors: it sends the client and hands the saved record
// to its caller.

import { type FormEvent, useId, useRef, useState } from "react";
import { LabelledField } from "../../core/frame/forms/LabelledField";
import { useSubmit } from "../../core/frame/forms/use-submit";
import { WarningNotice } from "../../core/frame/forms/WarningNotice";
import { useFrame } from "../../core/frame/frame-context";
import type { Client } from "../../rules/records/client";
import { type ClientFormValues, checkClientForm, countryChoices, FIELD_MAX, initialValues } from "./client-form";
import { readClient } from "./client-records";
import { clientTexts as t } from "./client-texts";

export interface ClientFormProps {
  /** The client to edit; none for a new one. */
  readonly client: Client | null;
  /** Called with the record the service saved. */
  readonly onSaved: (client: Client) => void;
  readonly onCancel: () => void;
  /** The heading is the page's title (the new-client screen) or a section's. */
  readonly heading?: "page" | "section";
}

type FieldName = "name" | "siren" | "email";

export function ClientForm({ client, onSaved, onCancel, heading = "section" }: ClientFormProps) {
  const frame = useFrame();
  const id = useId();
  const [values, setValues] = useState<ClientFormValues>(() => initialValues(client));
  const [problem, setProblem] = useState<{ field: FieldName; message: string } | null>(null);
  const submission = useSubmit();
  const fields = {
    name: useRef<HTMLInputElement>(null),
    siren: useRef<HTMLInputElement>(null),
    email: useRef<HTMLInputElement>(null),
  };
  const set = (field: keyof ClientFormValues) => (value: string) => {
    setValues((current) => ({ ...current, [field]: value }));
    if (problem?.field === field) setProblem(null);
  };

  const stop = (field: FieldName, message: string) => {
    setProblem({ field, message });
    fields[field].current?.focus();
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (submission.busy) return;
    const check = checkClientForm(values, client);
    if (!check.ok) {
      stop(check.field, check.message);
      return;
    }
    if (fields.email.current?.validity.typeMismatch) {
      stop("email", t.emailMalformed);
      return;
    }
    setProblem(null);
    void submission.run(async () => {
      const answer = client
        ? await frame.client.updateClient(client.id, { ...check.body })
        : await frame.client.createClient({ ...check.body });
      const saved = readClient(answer);
      if (!saved) throw new Error("client record expected");
      onSaved(saved);
    });
  };

  const fieldId = (name: string) => `${id}-${name}`;
  const messageId = (name: FieldName) => `${id}-${name}-message`;
  const described = (name: FieldName) =>
    problem?.field === name ? { "aria-invalid": true, "aria-describedby": messageId(name) } : {};
  const message = (name: FieldName) =>
    problem?.field === name ? (
      <p id={messageId(name)} className="field__error" role="alert">
        {problem.message}
      </p>
    ) : null;
  const text = (
    name: "phone" | "addressLine1" | "postalCode" | "city",
    label: string,
    input: { type?: string; inputMode?: "numeric" | "tel"; autoComplete?: string },
  ) => (
    <LabelledField id={fieldId(name)} label={label}>
      <input
        id={fieldId(name)}
        className="field__input"
        type={input.type ?? "text"}
        inputMode={input.inputMode}
        autoComplete={input.autoComplete ?? "off"}
        maxLength={FIELD_MAX[name]}
        value={values[name]}
        onChange={(e) => set(name)(e.target.value)}
      />
    </LabelledField>
  );

  const Heading = heading === "page" ? "h1" : "h2";
  return (
    <form className="form client-form" noValidate onSubmit={submit} aria-labelledby={`${id}-heading`}>
      <Heading id={`${id}-heading`} className={heading === "page" ? "page-title" : "section-title"} tabIndex={-1}>
        {client ? t.editHeading : t.newHeading}
      </Heading>
      <WarningNotice message={submission.error} />
      <fieldset className="form client-form__fields" disabled={submission.busy}>
        <LabelledField id={fieldId("name")} label={t.name}>
          <input
            ref={fields.name}
            id={fieldId("name")}
            className="field__input"
            type="text"
            autoComplete="off"
            // A new client's name is the first thing to type.
            // biome-ignore lint/a11y/noAutofocus: the form opens to be filled, name first
            autoFocus={client === null}
            maxLength={FIELD_MAX.name}
            value={values.name}
            onChange={(e) => set("name")(e.target.value)}
            {...described("name")}
          />
          {message("name")}
        </LabelledField>
        <LabelledField id={fieldId("kind")} label={t.kind}>
          <select
            id={fieldId("kind")}
            className="field__input"
            value={values.kind}
            onChange={(e) => set("kind")(e.target.value)}
          >
            <option value="">{t.kindUnsaid}</option>
            <option value="PARTICULIER">{t.kindPrivate}</option>
            <option value="PROFESSIONNEL">{t.kindProfessional}</option>
          </select>
        </LabelledField>
        {values.kind === "PROFESSIONNEL" && (
          <LabelledField id={fieldId("siren")} label={t.siren}>
            <input
              ref={fields.siren}
              id={fieldId("siren")}
              className="field__input figures"
              type="text"
              inputMode="numeric"
              autoComplete="off"
              maxLength={FIELD_MAX.siren}
              value={values.siren}
              onChange={(e) => set("siren")(e.target.value)}
              {...described("siren")}
            />
            {message("siren")}
          </LabelledField>
        )}
        <LabelledField id={fieldId("email")} label={t.email}>
          <input
            ref={fields.email}
            id={fieldId("email")}
            className="field__input"
            type="text"
            inputMode="email"
            autoComplete="off"
            maxLength={FIELD_MAX.email}
            value={values.email}
            onChange={(e) => set("email")(e.target.value)}
            {...described("email")}
          />
          {message("email")}
        </LabelledField>
        {text("phone", t.phone, { type: "tel", inputMode: "tel" })}
        {text("addressLine1", t.address, {})}
        <div className="client-form__row">
          {text("postalCode", t.postalCode, { inputMode: "numeric" })}
          {text("city", t.city, {})}
        </div>
        <LabelledField id={fieldId("country")} label={t.country}>
          <select
            id={fieldId("country")}
            className="field__input"
            value={values.country}
            onChange={(e) => set("country")(e.target.value)}
          >
            {countryChoices(client?.country ?? "FR").map(([code, label]) => (
              <option key={code} value={code}>
                {label}
              </option>
            ))}
          </select>
        </LabelledField>
        <div className="button-row">
          <button type="submit" className="button button--primary">
            {client ? t.save : t.add}
          </button>
          <button type="button" className="button" onClick={onCancel}>
            {t.cancel}
          </button>
        </div>
      </fieldset>
    </form>
  );
}
