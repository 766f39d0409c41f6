// The accountant export (view `comptable`): one month or one year, in one ZIP file.

import { type FormEvent, useId, useMemo, useState } from "react";
import { instantCalendarDate } from "../../rules/dates/instant-texts";
import { ApiError, type ExportPeriod, errorMessage } from "../api";
import { useFrame, useLayoutMode, useTimeZone } from "../frame/frame-context";
import type { ScreenProps } from "../frame/screen-props";
import { exportFileName } from "./export-file-name";
import { exportPeriods } from "./export-periods";
import { saveFile } from "./save-file";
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
  const mode = useLayoutMode();
  const zone = useTimeZone();
  const listId = useId();
  const choices = useMemo(() => exportPeriods(instantCalendarDate(new Date(), zone)), [zone]);
  const [span, setSpan] = useState<Span>("MOIS");
  const [month, setMonth] = useState(choices.defaultMonth);
  const [year, setYear] = useState(choices.defaultYear);
  const [folders, setFolders] = useState(false);
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState<Status | null>(null);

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
      saveFile(file, exportFileName(params.company, span === "MOIS" ? month : year));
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
      <form className="form" onSubmit={download}>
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
        {span === "MOIS" ? (
          <div className="field">
            <label className="field__label" htmlFor={listId}>
              {t.monthList}
            </label>
            <select
              id={listId}
              className="field__input"
              value={month}
              disabled={busy}
              onChange={(e) => setMonth(e.target.value)}
            >
              {choices.months.map((option) => (
                <option key={option.value} value={option.value}>
                  {option.label}
                </option>
              ))}
            </select>
          </div>
        ) : (
          <div className="field">
            <label className="field__label" htmlFor={listId}>
              {t.yearList}
            </label>
            <select
              id={listId}
              className="field__input"
              value={year}
              disabled={busy}
              onChange={(e) => setYear(e.target.value)}
            >
              {choices.years.map((option) => (
                <option key={option.value} value={option.value}>
                  {option.label}
                </option>
              ))}
            </select>
          </div>
        )}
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
        <div className="button-row">
          <button type="submit" className="button button--primary" disabled={busy}>
            {t.download}
          </button>
        </div>
      </form>
      <p className={status?.warning ? "notice notice--warning" : "accountant-export__status"} role="status">
        {status?.text ?? ""}
      </p>
      {mode !== "shell" && (
        <button type="button" className="button" onClick={() => void frame.loadHome()}>
          {t.back}
        </button>
      )}
    </section>
  );
}
