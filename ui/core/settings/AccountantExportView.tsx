// The accountant export (view `comptable`): one month or one year, in one ZIP file.

import { type FormEvent, useId, useMemo, useState } from "react";
import { instantCalendarDate } from "../../rules/dates/instant-texts";
import { ApiError, type ExportPeriod, errorMessage } from "../api";
import { BackHomeButton } from "../frame/BackHomeButton";
import { Form } from "../frame/forms/Form";
import { LabelledField } from "../frame/forms/LabelledField";
import { SubmitRow } from "../frame/forms/SubmitRow";
import { useFrame, useTimeZone } from "../frame/frame-context";
import { saveFile } from "../frame/save-file";
import type { ScreenProps } from "../frame/screen-props";
import { exportFileName } from "./export-file-name";
import { exportPeriods } from "./export-periods";
import { accountantTexts as t } from "./settings-texts";
import "./settings.css";

type Span = "MOIS" | "ANNEE";

interface Status {
  readonly text: string;
  readonly warning: boolean;
}

function failureText(failure: unknown): string {
  if (failure instanceof ApiError && failure.status === 413) return t.tooBig;
  if (failure instanceof ApiError && failure.status === 429) return t.busy;
  return errorMessage(failure, "general");
}

export function AccountantExportView({ params }: ScreenProps<"comptable">) {
  const frame = useFrame();
  const zone = useTimeZone();
  const listId = useId();
  const choices = useMemo(() => exportPeriods(instantCalendarDate(new Date(), zone)), [zone]);
  const [span, setSpan] = useState<Span>("MOIS");
  const [month, setMonth] = useState(choices.defaultMonth);
  const [year, setYear] = useState(choices.defaultYear);
  const [folders, setFolders] = useState(false);
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState<Status | null>(null);
  // The one list shown: the months or the years.
  const list =
    span === "MOIS"
      ? { label: t.monthList, value: month, options: choices.months, choose: setMonth }
      : { label: t.yearList, value: year, options: choices.years, choose: setYear };

  const download = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    setStatus({ text: t.preparing, warning: false });
    const period: ExportPeriod = span === "MOIS" ? { month } : { year };
    try {
      const file = await frame.client.exportAccountant(period, folders);
      if (!file) {
        setStatus({ text: t.empty, warning: true });
        return;
      }
      saveFile(file, "application/zip", exportFileName(params.company, span === "MOIS" ? month : year));
      setStatus({ text: t.done, warning: false });
    } catch (failure) {
      setStatus({ text: failureText(failure), warning: true });
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="accountant-export">
      <h1 className="page-title">{t.title}</h1>
      <p className="page-text">{t.intro}</p>
      <Form onSubmit={download}>
        <fieldset className="choice-group" disabled={busy}>
          <label className="choice">
            <input type="radio" name="span" checked={span === "MOIS"} onChange={() => setSpan("MOIS")} />
            {t.month}
          </label>
          <label className="choice">
            <input type="radio" name="span" checked={span === "ANNEE"} onChange={() => setSpan("ANNEE")} />
            {t.year}
          </label>
        </fieldset>
        <LabelledField id={listId} label={list.label}>
          <select
            id={listId}
            className="field__input"
            value={list.value}
            disabled={busy}
            onChange={(e) => list.choose(e.target.value)}
          >
            {list.options.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </select>
        </LabelledField>
        <div className="field">
          <label className="choice">
            <input type="checkbox" checked={folders} disabled={busy} onChange={(e) => setFolders(e.target.checked)} />
            {t.folders}
          </label>
          <p className="field__help">{t.foldersHelp}</p>
        </div>
        <details className="accountant-export__contents">
          <summary>{t.contentsTitle}</summary>
          <p>{t.contents}</p>
        </details>
        <SubmitRow label={t.download} disabled={busy} />
      </Form>
      <p className={status?.warning ? "notice notice--warning" : "accountant-export__status"} role="status">
        {status?.text ?? ""}
      </p>
      <BackHomeButton label={t.back} />
    </section>
  );
}
