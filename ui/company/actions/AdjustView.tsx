// "Ajuster le message" (`ajuster`): the subject and text of the action,
// prefilled, saved with `adjustAction`; the review then reads the action, and
// its new digest, again.

import { type FormEvent, useRef, useState } from "react";
import { errorMessage } from "../../core/api";
import { Form } from "../../core/frame/forms/Form";
import { useFieldChecks } from "../../core/frame/forms/field-checks";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { mailBody, mailSubject } from "../../rules/fields/text-kinds";
import { countLinkMarkers } from "../../rules/records/email-records";
import { ViewTitle } from "../ViewTitle";
import { readAction } from "./action-record";
import { actionsTexts } from "./actions-texts";
import "./actions.css";

const t = actionsTexts.adjust;

export function AdjustView({ params }: ScreenProps<"ajuster">) {
  const frame = useFrame();
  const action = readAction(params.action);
  const [subject, setSubject] = useState(action?.payload.subject ?? "");
  const [text, setText] = useState(action?.payload.text ?? "");
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const id = action?.id ?? "";
  const backToReview = () => frame.navigate(view("verifier", { id }));
  const deposit = action?.kind === "DEPOT_EMAIL";
  const checks = useFieldChecks<"subject" | "text">();
  const subjectInput = useRef<HTMLInputElement>(null);
  const textInput = useRef<HTMLTextAreaElement>(null);

  const save = async (event: FormEvent) => {
    event.preventDefault();
    if (saving || !action) return;
    const fields = [
      { name: "subject" as const, kind: mailSubject(), typed: subject, input: subjectInput },
      { name: "text" as const, kind: mailBody(), typed: text, input: textInput },
    ];
    if (!checks.passes(fields)) return;
    if (deposit && countLinkMarkers(text) !== 1) {
      setError(t.markerOnce);
      return;
    }
    setSaving(true);
    setError(null);
    try {
      await frame.client.adjustAction(id, { subject, text });
      backToReview();
    } catch (failure) {
      setError(errorMessage(failure, "general"));
      setSaving(false);
    }
  };

  return (
    <section className="adjust">
      <ViewTitle>{t.title}</ViewTitle>
      {action && <p className="page-text">{t.to(action.payload.to)}</p>}
      <Form onSubmit={save}>
        <div className="field">
          <label className="field__label" htmlFor="adjust-subject">
            {t.subject}
          </label>
          <input
            id="adjust-subject"
            ref={subjectInput}
            className="field__input"
            name="subject"
            value={subject}
            aria-required
            aria-invalid={checks.problem("subject") ? true : undefined}
            maxLength={200}
            onChange={(event) => {
              checks.clear("subject");
              setSubject(event.target.value);
            }}
          />
          {checks.problem("subject") && <p className="field__problem">{checks.problem("subject")}</p>}
        </div>
        <div className="field">
          <label className="field__label" htmlFor="adjust-text">
            {t.text}
          </label>
          <textarea
            id="adjust-text"
            className="field__input adjust__text"
            name="text"
            ref={textInput}
            rows={10}
            value={text}
            aria-required
            aria-invalid={checks.problem("text") ? true : undefined}
            maxLength={20000}
            onChange={(event) => {
              checks.clear("text");
              setText(event.target.value);
            }}
          />
          {checks.problem("text") && <p className="field__problem">{checks.problem("text")}</p>}
          {deposit && <p className="field__help">{t.markerNote}</p>}
        </div>
        {error && (
          <p className="notice notice--warning" role="alert">
            {error}
          </p>
        )}
        <div className="button-row">
          <button type="submit" className="button button--primary" disabled={saving || !action}>
            {t.save}
          </button>
          <button type="button" className="button" disabled={saving} onClick={backToReview}>
            {t.back}
          </button>
        </div>
      </Form>
    </section>
  );
}
