// The mission form: a new mission (by hand, from a quote's draft or a slot of
// the planning) or a change to one. Clients and field workers are read when
// it opens; choosing a client fills what is still empty.

import { type RefObject, useEffect, useId, useRef, useState } from "react";
import { Form } from "../../core/frame/forms/Form";
import { useFieldChecks } from "../../core/frame/forms/field-checks";
import { LabelledField } from "../../core/frame/forms/LabelledField";
import { TextField } from "../../core/frame/forms/TextField";
import { useSubmit } from "../../core/frame/forms/use-submit";
import { WarningNotice } from "../../core/frame/forms/WarningNotice";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { missionScheduleRule } from "../../rules/records/mission-rules";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import {
  type ClientContact,
  durationChoices,
  type FormOpening,
  fillFromClient,
  formToInput,
  initialValues,
  MAX_STEPS,
  type MissionFormValues,
  missionFields,
  quoteOf,
  timeChoices,
  withoutStep,
} from "./mission-form-model";
import { readMissionDraft } from "./mission-record";
import { missionTexts } from "./mission-texts";
import "./missions.css";

const t = missionTexts.form;

interface ClientChoice extends ClientContact {
  readonly id: string;
}

interface FieldWorker {
  readonly id: string;
  readonly name: string;
}

type Loose = Record<string, unknown>;
const text = (v: unknown) => (typeof v === "string" ? v : null);

/** The members of a list answer: the list itself, or its member `key`. */
function listOf(answer: unknown, key: string): Loose[] {
  const list = Array.isArray(answer) ? answer : (answer as Loose | null)?.[key];
  return Array.isArray(list) ? list : [];
}

function readClients(answer: unknown): ClientChoice[] {
  const list = listOf(answer, "clients");
  return list.flatMap((c: Loose) =>
    typeof c?.id === "string" && typeof c.name === "string"
      ? [
          {
            id: c.id,
            name: c.name,
            phone: text(c.phone),
            addressLine1: text(c.addressLine1),
            addressLine2: text(c.addressLine2),
            postalCode: text(c.postalCode),
            city: text(c.city),
          },
        ]
      : [],
  );
}

/** The active field workers, by display name. */
function readFieldWorkers(answer: unknown): FieldWorker[] {
  return listOf(answer, "members")
    .flatMap((m: Loose) =>
      typeof m?.id === "string" && m.role === "FIELD" && m.status === "ACTIVE"
        ? [{ id: m.id, name: text(m.displayName) ?? "" }]
        : [],
    )
    .sort((a, b) => a.name.localeCompare(b.name, "fr"));
}

type FieldName = "title" | "place" | "contactName" | "contactPhone" | "instructions" | `step-${number}`;

export function MissionFormView({ params }: ScreenProps<"mission-form">) {
  const frame = useFrame();
  const id = useId();
  const wording = missionWording(frame.tradePack);
  const opening: FormOpening = {
    mission: params.mission ?? null,
    draft: params.draft ? readMissionDraft(params.draft) : null,
    slot: params.slot ?? null,
  };
  const editing = params.mission ?? null;
  const [values, setValues] = useState<MissionFormValues>(() => initialValues(opening));
  const [clients, setClients] = useState<ClientChoice[]>([]);
  const [workers, setWorkers] = useState<FieldWorker[]>([]);
  const [scheduleProblem, setScheduleProblem] = useState<string | null>(null);
  const checks = useFieldChecks<FieldName>();
  const submission = useSubmit("missions");
  const refs = {
    title: useRef<HTMLInputElement>(null),
    place: useRef<HTMLTextAreaElement>(null),
    contactName: useRef<HTMLInputElement>(null),
    contactPhone: useRef<HTMLInputElement>(null),
    instructions: useRef<HTMLTextAreaElement>(null),
    endsOn: useRef<HTMLInputElement>(null),
  };
  const stepRefs = useRef<(HTMLInputElement | null)[]>([]);

  // Clients and field workers, read when the form opens; a failure gives empty lists.
  useEffect(() => {
    let shown = true;
    frame.client.clients().then(
      (answer) => shown && setClients(readClients(answer)),
      () => shown && setClients([]),
    );
    frame.client.team().then(
      (answer) => shown && setWorkers(readFieldWorkers(answer)),
      () => shown && setWorkers([]),
    );
    return () => {
      shown = false;
    };
  }, [frame.client]);

  const set = <K extends keyof MissionFormValues>(field: K, value: MissionFormValues[K]) => {
    setValues((current) => ({ ...current, [field]: value }));
    if (field === "scheduledOn" || field === "startTime" || field === "endsOn") setScheduleProblem(null);
    if (typeof field === "string" && field in refs) checks.clear(field as FieldName);
  };

  const chooseClient = (clientId: string) => {
    const client = clients.find((c) => c.id === clientId);
    setValues((current) => {
      const chosen = { ...current, clientId };
      return client ? fillFromClient(chosen, client) : chosen;
    });
  };

  const setStep = (index: number, value: string) => {
    setValues((current) => ({ ...current, steps: current.steps.map((s, i) => (i === index ? value : s)) }));
    checks.clear(`step-${index}`);
  };

  const check = (): boolean => {
    const optional = (
      name: FieldName,
      kind: (typeof missionFields)[keyof typeof missionFields],
      typed: string,
      input: RefObject<HTMLInputElement | HTMLTextAreaElement | null>,
    ) => (typed.trim() === "" ? [] : [{ name, kind, typed, input }]);
    const fields = [
      { name: "title" as FieldName, kind: missionFields.title, typed: values.title, input: refs.title },
      ...optional("place", missionFields.place, values.place, refs.place),
      ...optional("contactName", missionFields.contactName, values.contactName, refs.contactName),
      ...optional("contactPhone", missionFields.contactPhone, values.contactPhone, refs.contactPhone),
      ...values.steps.flatMap((step, index) =>
        optional(`step-${index}`, missionFields.step, step, { current: stepRefs.current[index] ?? null }),
      ),
      ...optional("instructions", missionFields.instructions, values.instructions, refs.instructions),
    ];
    if (!checks.passes(fields)) return false;
    const failure = missionScheduleRule(formToInput(values, null))[0];
    if (failure) {
      setScheduleProblem(failure.message);
      refs.endsOn.current?.focus();
      return false;
    }
    return true;
  };

  const save = async () => {
    const input = formToInput(values, quoteOf(opening));
    const guard = frame.guard();
    const answer = editing
      ? await frame.client.updateMission(editing.id, { ...input })
      : await frame.client.createMission({ ...input });
    const savedId = typeof answer.id === "string" ? answer.id : (editing?.id ?? "");
    frame.toast(missionTexts.saved, "ok");
    guard.go(view("mission", { id: savedId }));
  };

  const field = (name: string) => `${id}-${name}`;
  const withDate = values.scheduledOn !== "";
  const withTime = withDate && values.startTime !== "";
  // A mission being changed keeps its client even once archived.
  const clientChoices =
    editing?.clientId && !clients.some((c) => c.id === editing.clientId)
      ? [{ id: editing.clientId, name: editing.clientName ?? "" }, ...clients]
      : clients;

  return (
    <section className="mission-screen mission-form-screen">
      <h1 className="page-title" tabIndex={-1}>
        {editing ? t.editTitle(editing.title) : wording.create}
      </h1>
      <WarningNotice message={submission.error} />
      <Form
        className="mission-form"
        aria-label={editing ? t.editTitle(editing.title) : wording.create}
        onSubmit={submission.submit(save, { check, leavesView: true })}
      >
        <fieldset className="form mission-form__fields" disabled={submission.busy}>
          <TextField
            label={t.title}
            value={values.title}
            onValue={(v) => set("title", v)}
            required
            maxLength={missionFields.title.rule.max}
            autoComplete="off"
            inputRef={refs.title}
            problem={checks.problem("title")}
          />
          <LabelledField id={field("client")} label={t.client}>
            <select
              id={field("client")}
              className="field__input"
              value={values.clientId}
              onChange={(e) => chooseClient(e.target.value)}
            >
              <option value="">{t.noClient}</option>
              {clientChoices.map((c) => (
                <option key={c.id} value={c.id}>
                  {c.name}
                </option>
              ))}
            </select>
          </LabelledField>
          <TextArea
            id={field("place")}
            label={t.place}
            rows={2}
            max={missionFields.place.rule.max}
            value={values.place}
            onValue={(v) => set("place", v)}
            inputRef={refs.place}
            problem={checks.problem("place")}
          />
          <div className="mission-form__row">
            <TextField
              label={t.contact}
              value={values.contactName}
              onValue={(v) => set("contactName", v)}
              maxLength={missionFields.contactName.rule.max}
              autoComplete="off"
              inputRef={refs.contactName}
              problem={checks.problem("contactName")}
            />
            <TextField
              label={t.phone}
              type="tel"
              inputMode="tel"
              value={values.contactPhone}
              onValue={(v) => set("contactPhone", v)}
              maxLength={missionFields.contactPhone.rule.max}
              autoComplete="off"
              inputRef={refs.contactPhone}
              problem={checks.problem("contactPhone")}
            />
          </div>
          <div className="mission-form__row">
            <TextField label={t.date} type="date" value={values.scheduledOn} onValue={(v) => set("scheduledOn", v)} />
            {withDate && (
              <LabelledField id={field("time")} label={t.time}>
                <select
                  id={field("time")}
                  className="field__input"
                  value={values.startTime}
                  onChange={(e) => set("startTime", e.target.value)}
                >
                  <option value="">{t.noTime}</option>
                  {timeChoices(values.startTime).map((c) => (
                    <option key={c.value} value={c.value}>
                      {c.label}
                    </option>
                  ))}
                </select>
              </LabelledField>
            )}
            {withTime && (
              <LabelledField id={field("duration")} label={t.duration}>
                <select
                  id={field("duration")}
                  className="field__input"
                  value={values.durationMinutes}
                  onChange={(e) => set("durationMinutes", Number(e.target.value))}
                >
                  {durationChoices(values.durationMinutes).map((c) => (
                    <option key={c.value} value={c.value}>
                      {c.label}
                    </option>
                  ))}
                </select>
              </LabelledField>
            )}
            {withDate && !withTime && (
              <TextField
                label={t.lastDay}
                type="date"
                min={values.scheduledOn}
                value={values.endsOn}
                onValue={(v) => set("endsOn", v)}
                inputRef={refs.endsOn}
                problem={scheduleProblem}
              />
            )}
          </div>
          {scheduleProblem && !(withDate && !withTime) && (
            <p className="field__problem" role="alert">
              {scheduleProblem}
            </p>
          )}
          <fieldset className="mission-form__steps">
            <legend className="field__label">{t.steps}</legend>
            {values.steps.map((step, index) => (
              // biome-ignore lint/suspicious/noArrayIndexKey: a step is known by its place in the list
              <div key={index} className="mission-form__step">
                <TextField
                  label={t.step(index + 1)}
                  value={step}
                  onValue={(v) => setStep(index, v)}
                  maxLength={missionFields.step.rule.max}
                  autoComplete="off"
                  inputRef={(element) => {
                    stepRefs.current[index] = element;
                  }}
                  problem={checks.problem(`step-${index}`)}
                />
                <button
                  type="button"
                  className="link-button mission-form__remove"
                  aria-label={t.removeStepOf(index + 1)}
                  onClick={() => setValues((current) => ({ ...current, steps: withoutStep(current.steps, index) }))}
                >
                  {t.removeStep}
                </button>
              </div>
            ))}
            {values.steps.length < MAX_STEPS && (
              <button
                type="button"
                className="button"
                onClick={() => setValues((current) => ({ ...current, steps: [...current.steps, ""] }))}
              >
                {t.addStep}
              </button>
            )}
          </fieldset>
          <TextArea
            id={field("instructions")}
            label={t.instructions}
            rows={3}
            max={missionFields.instructions.rule.max}
            value={values.instructions}
            onValue={(v) => set("instructions", v)}
            inputRef={refs.instructions}
            problem={checks.problem("instructions")}
          />
          <fieldset className="mission-form__workers">
            <legend className="field__label">{t.assignees}</legend>
            {workers.length === 0 ? (
              <p className="field__help">{t.noFieldWorker}</p>
            ) : (
              workers.map((worker) => (
                <label key={worker.id} className="mission-form__worker">
                  <input
                    type="checkbox"
                    checked={values.assignees.includes(worker.id)}
                    onChange={(e) =>
                      setValues((current) => ({
                        ...current,
                        assignees: e.target.checked
                          ? [...current.assignees, worker.id]
                          : current.assignees.filter((a) => a !== worker.id),
                      }))
                    }
                  />
                  <span>{worker.name}</span>
                </label>
              ))
            )}
          </fieldset>
          <div className="button-row">
            <button type="submit" className="button button--primary">
              {t.save}
            </button>
            <button type="button" className="button" onClick={() => frame.goBack(params.back)}>
              {missionTexts.back}
            </button>
          </div>
        </fieldset>
      </Form>
    </section>
  );
}

function TextArea({
  id,
  label,
  rows,
  max,
  value,
  onValue,
  inputRef,
  problem,
}: {
  readonly id: string;
  readonly label: string;
  readonly rows: number;
  readonly max: number;
  readonly value: string;
  readonly onValue: (value: string) => void;
  readonly inputRef: RefObject<HTMLTextAreaElement | null>;
  readonly problem: string | null;
}) {
  const problemId = `${id}-problem`;
  return (
    <LabelledField id={id} label={label}>
      <textarea
        ref={inputRef}
        id={id}
        className="field__input mission-form__text"
        rows={rows}
        maxLength={max}
        value={value}
        aria-invalid={problem ? true : undefined}
        aria-describedby={problem ? problemId : undefined}
        onChange={(e) => onValue(e.target.value)}
      />
      {problem && (
        <p id={problemId} className="field__problem">
          {problem}
        </p>
      )}
    </LabelledField>
  );
}
