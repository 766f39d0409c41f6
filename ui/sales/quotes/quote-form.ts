// The editor's form: what the owner types, the input built from it, and
// where the form starts from (the device's draft or the service's quote).

import type { QuoteInput } from "../../core/api";
import type { LocalDraft } from "../../core/store";
import { checkTypedLine } from "../../rules/lines/typed-line";
import { type EditableLine, editableFromStored, previewLine, storedLine } from "./editable-lines";
import { parseValidity } from "./quote-conditions";

export interface QuoteForm {
  readonly clientId: string | null;
  readonly site: string;
  readonly note: string;
  /** The validity as typed. */
  readonly validity: string;
  readonly depositBp: number | null;
  readonly lines: readonly EditableLine[];
}

const blankToNull = (text: string): string | null => {
  const trimmed = text.trim();
  return trimmed === "" ? null : trimmed;
};

/** The input, only when the validity is valid and every line passes its check. */
export function buildQuoteInput(form: QuoteForm): QuoteInput | null {
  const validityDays = parseValidity(form.validity);
  if (validityDays === null) return null;
  const lines = [];
  for (const line of form.lines) {
    const check = checkTypedLine(previewLine(line));
    if (!check.ok) return null;
    lines.push(storedLine(line, check));
  }
  return {
    clientId: form.clientId,
    site: blankToNull(form.site),
    note: blankToNull(form.note),
    validityDays,
    depositBp: form.depositBp,
    lines,
  };
}

type Loose = Record<string, unknown> | null | undefined;

const textOf = (value: unknown) => (typeof value === "string" ? value : "");

function formOf(
  source: {
    clientId: unknown;
    site: unknown;
    note: unknown;
    validityDays: unknown;
    depositBp: unknown;
    lines: unknown;
  },
  newKey: () => string,
): QuoteForm {
  return {
    clientId: typeof source.clientId === "string" ? source.clientId : null,
    site: textOf(source.site),
    note: textOf(source.note),
    validity: typeof source.validityDays === "number" ? String(source.validityDays) : "",
    depositBp: typeof source.depositBp === "number" ? source.depositBp : null,
    lines: Array.isArray(source.lines) ? source.lines.map((line) => editableFromStored(line, newKey())) : [],
  };
}

export type EditorStatusStart = "local" | "saved";

export interface EditorStart {
  readonly form: QuoteForm;
  readonly localDraftId: string;
  /** The service's identifier of the quote, once known. */
  readonly quoteId: string | null;
  readonly baseEditedAt: string | null;
  readonly status: EditorStatusStart;
}

/**
 * The draft wins when there is one and it is dirty, or when there is no
 * quote record; otherwise the quote record fills the form. Identity: the
 * draft's, the quote's, else a new one; service id: the draft's, else the
 * quote's; base version: the draft's when there is a draft, else the quote's.
 */
export function startEditor(quote: unknown, local: LocalDraft | null, newId: () => string): EditorStart {
  const record = quote as Loose;
  const draftWins = local !== null && (local.dirty || !record);
  const form =
    draftWins || !record
      ? formOf(
          local?.input ?? { clientId: null, site: null, note: null, validityDays: 30, depositBp: null, lines: [] },
          newId,
        )
      : formOf(
          {
            clientId: (record.client as Loose)?.id,
            site: record.site,
            note: record.note,
            validityDays: record.validityDays,
            depositBp: record.depositBp,
            lines: record.lines,
          },
          newId,
        );
  const quoteLocalId = typeof record?.localDraftId === "string" ? record.localDraftId : null;
  const quoteId = typeof record?.id === "string" ? record.id : null;
  const quoteEditedAt = typeof record?.editedAt === "string" ? record.editedAt : null;
  return {
    form,
    localDraftId: local?.localDraftId ?? quoteLocalId ?? newId(),
    quoteId: local?.quoteId ?? quoteId,
    baseEditedAt: local ? local.baseEditedAt : quoteEditedAt,
    status: draftWins ? "local" : "saved",
  };
}

/** The quote's own client, to add to the choices when the loaded list lacks it. */
export function quoteClient(quote: unknown): { id: string; name: string } | null {
  const client = (quote as Loose)?.client as Loose;
  if (typeof client?.id !== "string") return null;
  return { id: client.id, name: textOf(client.name) };
}

/** "Devis D-2026-0001" when the quote has a number, else "Nouveau devis". */
export function quoteNumber(quote: unknown): string | null {
  const number = (quote as Loose)?.number;
  return typeof number === "string" ? number : null;
}
