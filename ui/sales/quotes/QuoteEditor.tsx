// The editor of a quote draft: client and place, lines from the catalogue
// or free, live totals, conditions, and "Voir et signer", back and delete.
// Every change is kept on the device and sent by the outbox (draft-editor.ts).

import { useCallback, useEffect, useId, useMemo, useRef, useState } from "react";
import { errorMessage } from "../../core/api";
import { useFrame } from "../../core/frame/frame-context";
import { view } from "../../core/frame/views";
import {
  cacheKeys,
  type DeviceSession,
  type LocalDraft,
  QUOTES_VOLATILE_NOTICE,
  readWithOfflineFallback,
} from "../../core/store";
import type { CatalogueItem } from "../../rules/records/catalogue-item";
import type { Client } from "../../rules/records/client";
import type { VatCategoryOptions } from "../../rules/taxes/vat-categories";
import { ClientForm } from "../clients/ClientForm";
import { AddLines } from "./AddLines";
import { DictationBlock, readDictation } from "./DictationBlock";
import { DiscardConfirmation } from "./DiscardConfirmation";
import { type ActionOutcome, DraftEditor, type DraftEditorState } from "./draft-editor";
import { type EditableLine, editableFromCatalogue, newFreeEditableLine } from "./editable-lines";
import { LineBlock } from "./LineBlock";
import { LineChecks } from "./line-checks";
import { depositChoices, parseValidity, VALIDITY_MESSAGE } from "./quote-conditions";
import { type QuoteForm, quoteClient, quoteNumber, startEditor } from "./quote-form";
import { SAVE_STATUS_TEXTS, editorTexts as t } from "./quote-texts";
import { TotalsBlock } from "./TotalsBlock";
import "../catalogue/catalogue.css";
import "./quotes.css";

interface ClientChoice {
  readonly id: string;
  readonly name: string;
}

type Loose = Record<string, unknown> | null | undefined;

export interface QuoteEditorProps {
  readonly session: DeviceSession;
  readonly quote: unknown;
  readonly local: LocalDraft | null;
  readonly dictation: unknown;
}

const newKey = () => crypto.randomUUID();

export function QuoteEditor({ session, quote, local, dictation }: QuoteEditorProps) {
  const frame = useFrame();
  const id = useId();
  const frameRef = useRef(frame);
  frameRef.current = frame;
  const start = useMemo(() => startEditor(quote, local, newKey), [quote, local]);
  const [form, setForm] = useState<QuoteForm>(start.form);
  const formRef = useRef(form);
  const editor = useMemo(
    () =>
      new DraftEditor(
        {
          session,
          discardQuote: (quoteId) => frameRef.current.client.discardQuote(quoteId),
          now: () => Date.now(),
          online: () => !frameRef.current.offline,
        },
        { ...start, draft: local },
        start.form,
      ),
    [session, start, local],
  );
  const [state, setState] = useState<DraftEditorState>(editor.state);
  const [clients, setClients] = useState<readonly ClientChoice[]>(() => {
    const own = quoteClient(quote);
    return own ? [own] : [];
  });
  const [vat, setVat] = useState<VatCategoryOptions | null>(null);
  const [catalogue, setCatalogue] = useState<readonly CatalogueItem[] | null | "closed">("closed");
  const catalogueRead = useRef<Promise<readonly CatalogueItem[]> | null>(null);
  const [clientFormOpen, setClientFormOpen] = useState(false);
  const [confirming, setConfirming] = useState(false);
  const heading = useRef<HTMLHeadingElement>(null);
  const offline = frame.offline;

  // The editor's work follows the store; it is put away with the screen.
  useEffect(() => {
    const unsubscribe = editor.subscribe(setState);
    const unlisten = session.subscribe(() => void editor.storeChanged());
    if (local && !frameRef.current.offline) void editor.syncOnOpening();
    return () => {
      unsubscribe();
      unlisten();
      editor.close();
    };
  }, [editor, session, local]);

  // Clients and VAT categories, through the cache.
  useEffect(() => {
    let shown = true;
    const client = frameRef.current.client;
    readWithOfflineFallback(session, cacheKeys.clients, () => client.clients()).then(
      (read) => {
        if (!shown) return;
        const loaded = (Array.isArray(read.value) ? read.value : []).flatMap((c: unknown) => {
          const record = c as Loose;
          return typeof record?.id === "string" && typeof record.name === "string"
            ? [{ id: record.id, name: record.name }]
            : [];
        });
        const own = quoteClient(quote);
        setClients(own && !loaded.some((c) => c.id === own.id) ? [...loaded, own] : loaded);
      },
      () => undefined,
    );
    readWithOfflineFallback(session, cacheKeys.vat, () => client.vatCategories()).then(
      (read) => {
        if (shown) setVat(read.value);
      },
      () => undefined,
    );
    return () => {
      shown = false;
    };
  }, [session, quote]);

  /** A change made by the owner: kept, and saved 800 ms after the last one. */
  const change = useCallback(
    (next: QuoteForm) => {
      formRef.current = next;
      setForm(next);
      editor.change(next);
    },
    [editor],
  );
  const changeLine = useCallback(
    (key: string, patch: Partial<EditableLine>) => {
      const current = formRef.current;
      change({ ...current, lines: current.lines.map((line) => (line.key === key ? { ...line, ...patch } : line)) });
    },
    [change],
  );
  const removeLine = useCallback(
    (key: string) => {
      const current = formRef.current;
      change({ ...current, lines: current.lines.filter((line) => line.key !== key) });
    },
    [change],
  );
  const set = (patch: Partial<QuoteForm>) => change({ ...formRef.current, ...patch });

  const openCatalogue = () => {
    setCatalogue(null);
    if (!catalogueRead.current) {
      const client = frameRef.current.client;
      catalogueRead.current = readWithOfflineFallback(session, cacheKeys.catalog, () => client.catalog()).then(
        (read) => read.value,
      );
    }
    catalogueRead.current.then(
      (items) => setCatalogue((current) => (current === "closed" ? current : items)),
      (failure: unknown) => {
        catalogueRead.current = null;
        setCatalogue("closed");
        editor.warn(errorMessage(failure));
      },
    );
  };
  const chooseItem = (item: CatalogueItem) => {
    set({ lines: [...formRef.current.lines, editableFromCatalogue(item, newKey())] });
    setCatalogue("closed");
  };

  const documentChargesVat = (quote as Loose)?.chargesVat !== false;
  const chargesVat = vat ? vat.chargesVat : documentChargesVat;
  // Each line's check is kept with it: a keystroke checks only its own line again.
  const checks = useRef<LineChecks | null>(null);
  if (checks.current === null) checks.current = new LineChecks();
  const lineChecks = checks.current;
  lineChecks.update(form.lines);
  // biome-ignore lint/correctness/useExhaustiveDependencies: the kept checks follow the lines
  const preview = useMemo(
    () => lineChecks.preview(vat, documentChargesVat),
    [lineChecks, form.lines, vat, documentChargesVat],
  );
  const validityValid = parseValidity(form.validity) !== null;
  const number = quoteNumber(quote);
  const dictationResult = readDictation(dictation);

  const follow = (outcome: ActionOutcome) => {
    switch (outcome.kind) {
      case "preview":
        frame.navigate(view("devis-apercu", { id: outcome.quoteId }));
        return;
      case "back":
        frame.navigate(view("devis"));
        return;
      case "discarded":
        frame.toast(t.discarded, "ok");
        frame.navigate(view("devis"));
        return;
      case "stay":
        setConfirming(false);
    }
  };

  const clientCreated = (created: Client) => {
    setClients((current) => [...current.filter((c) => c.id !== created.id), { id: created.id, name: created.name }]);
    setClientFormOpen(false);
    set({ clientId: created.id });
  };

  return (
    <section className="quote-editor">
      <h1 className="page-title" tabIndex={-1} ref={heading}>
        {number ? t.titleOf(number) : t.newTitle}
      </h1>
      <p role="status" className={state.status === "saved" ? "quote-status" : "quote-status tone-pending"}>
        {SAVE_STATUS_TEXTS[state.status]}
      </p>
      {state.notice && <p className="quote-notice tone-pending">{state.notice}</p>}
      {state.warning && (
        <p className="notice notice--warning" role="alert">
          {state.warning}
        </p>
      )}
      {session.volatile && <p className="notice">{QUOTES_VOLATILE_NOTICE}</p>}
      {dictationResult && <DictationBlock result={dictationResult} />}

      <section className="quote-section" aria-labelledby={`${id}-client`}>
        <h2 id={`${id}-client`} className="section-title">
          {t.clientSection}
        </h2>
        <div className="field">
          <label className="field__label" htmlFor={`${id}-client-choice`}>
            {t.client}
          </label>
          <select
            id={`${id}-client-choice`}
            className="field__input"
            value={form.clientId ?? ""}
            onChange={(event) => set({ clientId: event.target.value === "" ? null : event.target.value })}
          >
            <option value="">{t.chooseClient}</option>
            {clients.map((c) => (
              <option key={c.id} value={c.id}>
                {c.name}
              </option>
            ))}
          </select>
        </div>
        {clientFormOpen && !offline ? (
          <ClientForm client={null} onSaved={clientCreated} onCancel={() => setClientFormOpen(false)} />
        ) : (
          <div className="quote-new-client">
            <button
              type="button"
              className="link-button"
              disabled={offline}
              aria-describedby={offline ? `${id}-client-offline` : undefined}
              onClick={() => setClientFormOpen(true)}
            >
              {t.newClient}
            </button>
            {offline && (
              <p id={`${id}-client-offline`} className="field__help">
                {t.newClientOffline}
              </p>
            )}
          </div>
        )}
        <div className="field">
          <label className="field__label" htmlFor={`${id}-site`}>
            {t.site}
          </label>
          <textarea
            id={`${id}-site`}
            className="field__input quote-textarea"
            rows={2}
            maxLength={300}
            placeholder={t.sitePlaceholder}
            value={form.site}
            onChange={(event) => set({ site: event.target.value })}
          />
        </div>
      </section>

      <section className="quote-section" aria-labelledby={`${id}-lines`}>
        <h2 id={`${id}-lines`} className="section-title">
          {t.linesSection}
        </h2>
        {form.lines.length === 0 && <p className="page-text">{t.noLines}</p>}
        {form.lines.map((line, index) => (
          <LineBlock
            key={line.key}
            line={line}
            position={index + 1}
            check={lineChecks.check(index)}
            options={vat}
            showVat={chargesVat}
            onChange={changeLine}
            onRemove={removeLine}
          />
        ))}
        <AddLines
          catalogue={catalogue}
          lineCount={form.lines.length}
          onOpenCatalogue={openCatalogue}
          onChoose={chooseItem}
          onCloseCatalogue={() => setCatalogue("closed")}
          onAddFree={() =>
            set({ lines: [...formRef.current.lines, newFreeEditableLine(vat?.options ?? null, newKey())] })
          }
        />
      </section>

      <TotalsBlock preview={preview} />

      <section className="quote-section" aria-labelledby={`${id}-conditions`}>
        <h2 id={`${id}-conditions`} className="section-title">
          {t.conditionsSection}
        </h2>
        <div className="quote-conditions">
          <div className="field">
            <label className="field__label" htmlFor={`${id}-validity`}>
              {t.validity}
            </label>
            <input
              id={`${id}-validity`}
              className="field__input figures"
              inputMode="numeric"
              autoComplete="off"
              value={form.validity}
              aria-invalid={validityValid ? undefined : true}
              aria-describedby={validityValid ? undefined : `${id}-validity-problem`}
              onChange={(event) => set({ validity: event.target.value })}
            />
          </div>
          <div className="field">
            <label className="field__label" htmlFor={`${id}-deposit`}>
              {t.deposit}
            </label>
            <select
              id={`${id}-deposit`}
              className="field__input"
              value={form.depositBp === null ? "" : String(form.depositBp)}
              onChange={(event) => set({ depositBp: event.target.value === "" ? null : Number(event.target.value) })}
            >
              {depositChoices(form.depositBp).map((choice) => (
                <option key={choice.text} value={choice.value === null ? "" : String(choice.value)}>
                  {choice.text}
                </option>
              ))}
            </select>
          </div>
        </div>
        {!validityValid && (
          <p id={`${id}-validity-problem`} className="field__problem">
            {VALIDITY_MESSAGE}
          </p>
        )}
        <div className="field">
          <label className="field__label" htmlFor={`${id}-note`}>
            {t.note}
          </label>
          <textarea
            id={`${id}-note`}
            className="field__input quote-textarea"
            rows={3}
            maxLength={1000}
            value={form.note}
            onChange={(event) => set({ note: event.target.value })}
          />
        </div>
      </section>

      {confirming ? (
        <DiscardConfirmation
          busy={state.busy}
          onYes={() => void editor.discard().then(follow)}
          onNo={() => setConfirming(false)}
        />
      ) : (
        <div className="quote-actions">
          <div className="button-row">
            <button
              type="button"
              className="button button--primary"
              disabled={state.busy || offline}
              aria-describedby={offline ? `${id}-sign-offline` : undefined}
              onClick={() => void editor.seeAndSign().then(follow)}
            >
              {t.seeAndSign}
            </button>
            <button
              type="button"
              className="button"
              disabled={state.busy}
              onClick={() => void editor.back().then(follow)}
            >
              {frame.contextReturn === "demande" ? t.backToRequest : t.backToQuotes}
            </button>
            <button
              type="button"
              className="button button--danger"
              disabled={offline}
              onClick={() => setConfirming(true)}
            >
              {t.discard}
            </button>
          </div>
          {offline && (
            <p id={`${id}-sign-offline`} className="field__help">
              {t.signOffline}
            </p>
          )}
        </div>
      )}
    </section>
  );
}
