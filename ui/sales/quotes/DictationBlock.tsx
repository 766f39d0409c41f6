// "Préparé depuis votre dictée": what the dictation found, what it could
// not, the client it heard, and the transcription folded away.

import { editorTexts } from "./quote-texts";

const t = editorTexts.dictation;

export interface DictationResult {
  readonly heard: string;
  readonly unmatchedLines: number;
  readonly clientHeard: string | null;
}

type Loose = Record<string, unknown> | null | undefined;

/** The dictation result given to the editor, read defensively; null when there is none. */
export function readDictation(value: unknown): DictationResult | null {
  const record = value as Loose;
  if (!record || typeof record.heard !== "string") return null;
  return {
    heard: record.heard,
    unmatchedLines: typeof record.unmatchedLines === "number" ? record.unmatchedLines : 0,
    clientHeard: typeof record.clientHeard === "string" && record.clientHeard !== "" ? record.clientHeard : null,
  };
}

export function DictationBlock({ result }: { readonly result: DictationResult }) {
  return (
    <section className="quote-section quote-dictation" aria-labelledby="quote-dictation">
      <h2 id="quote-dictation" className="section-title">
        {t.title}
      </h2>
      <p className="page-text">{t.intro}</p>
      {result.unmatchedLines === 1 && <p className="page-text">{t.oneUnmatched}</p>}
      {result.unmatchedLines > 1 && <p className="page-text">{t.unmatched(result.unmatchedLines)}</p>}
      {result.clientHeard && <p className="page-text">{t.clientHeard(result.clientHeard)}</p>}
      <details className="quote-dictation__heard">
        <summary>{t.heard}</summary>
        <p className="page-text">{result.heard}</p>
      </details>
    </section>
  );
}
