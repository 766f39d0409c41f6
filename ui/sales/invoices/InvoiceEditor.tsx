// The editor of an invoice draft (view `facture-brouillon`): client and
// place, lines from the catalogue or free with their nature, live totals,
// conditions, and "Voir et émettre", back and delete. Every change is saved
// straight to the service 800 ms after the last one (invoice-autosave.ts).

import { useCallback, useEffect, useId, useMemo, useRef, useState } from "react";
import { errorMessage } from "../../core/api";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import type { CatalogueItem } from "../../rules/records/catalogue-item";
import type { Client } from "../../rules/records/client";
import type { VatCategoryOptions } from "../../rules/taxes/vat-categories";
import type { LineNature } from "../../rules/vocabularies/sale-natures";
import { AddLines } from "../quotes/AddLines";
import { DiscardConfirmation } from "../quotes/DiscardConfirmation";
import type { EditableLine } from "../quotes/editable-lines";
import { LineBlock } from "../quotes/LineBlock";
import { LineChecks } from "../quotes/line-checks";
import { SAVE_STATUS_TEXTS } from "../quotes/quote-texts";
import { TotalsBlock } from "../quotes/TotalsBlock";
import { DeductionsBlock, readDeductions } from "./DeductionsBlock";
import { InvoiceClientSection } from "./InvoiceClientSection";
import { type AutosaveState, InvoiceAutosave } from "./invoice-autosave";
import {
  type InvoiceEditableLine,
  type InvoiceForm,
  invoiceFormOf,
  invoiceLineFromCatalogue,
  newFreeInvoiceLine,
} from "./invoice-form";
import { delayChoices } from "./invoice-labels";
import { editorTexts as t } from "./invoice-texts";
import "../catalogue/catalogue.css";
import "../quotes/quotes.css";
import "./invoices.css";

type Loose = Record<string, unknown> | null | undefined;

const newKey = () => crypto.randomUUID();

function readClients(value: unknown): Client[] {
  if (!Array.isArray(value)) return [];
  return value.filter(
    (c: unknown): c is Client => typeof (c as Loose)?.id === "string" && typeof (c as Loose)?.name === "string",
  );
}

export function InvoiceEditorView({ params }: ScreenProps<"facture-brouillon">) {
  const id = (params.invoice as Loose)?.id;
  return <InvoiceEditor key={typeof id === "string" ? id : "none"} invoice={params.invoice} />;
}

export function InvoiceEditor({ invoice }: { readonly invoice: unknown }) {
  const frame = useFrame();
  const id = useId();
  const frameRef = useRef(frame);
  frameRef.current = frame;
  const record = invoice as Loose;
  const invoiceId = typeof record?.id === "string" ? record.id : "";
  const start = useMemo(() => invoiceFormOf(invoice, newKey), [invoice]);
  const [form, setForm] = useState<InvoiceForm>(start);
  const formRef = useRef(form);
  const autosave = useMemo(
    () =>
      new InvoiceAutosave(
        (input) => frameRef.current.client.saveInvoice(invoiceId, { ...input, lines: [...input.lines] }),
        start,
      ),
    [invoiceId, start],
  );
  const [state, setState] = useState<AutosaveState>(autosave.state);
  const [clients, setClients] = useState<readonly Client[]>(() => {
    const own = record?.client as Client | null | undefined;
    return own && typeof own.id === "string" ? [own] : [];
  });
  const [vat, setVat] = useState<VatCategoryOptions | null>(null);
  const [catalogue, setCatalogue] = useState<readonly CatalogueItem[] | null | "closed">("closed");
  const catalogueRead = useRef<Promise<readonly CatalogueItem[]> | null>(null);
  const [confirming, setConfirming] = useState(false);
  const [busy, setBusy] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);

  useEffect(() => {
    const unsubscribe = autosave.subscribe(setState);
    return () => {
      unsubscribe();
      autosave.close();
    };
  }, [autosave]);

  // Clients and VAT categories, read directly from the service.
  useEffect(() => {
    let shown = true;
    const client = frameRef.current.client;
    client.clients().then(
      (value) => {
        if (!shown) return;
        const loaded = readClients(value);
        const own = record?.client as Client | null | undefined;
        setClients(
          own && typeof own.id === "string" && !loaded.some((c) => c.id === own.id) ? [...loaded, own] : loaded,
        );
      },
      () => undefined,
    );
    client.vatCategories().then(
      (value) => {
        if (shown) setVat(value as VatCategoryOptions);
      },
      () => undefined,
    );
    return () => {
      shown = false;
    };
  }, [record]);

  const change = useCallback(
    (next: InvoiceForm) => {
      formRef.current = next;
      setForm(next);
      setProblem(null);
      autosave.change(next);
    },
    [autosave],
  );
  const set = useCallback((patch: Partial<InvoiceForm>) => change({ ...formRef.current, ...patch }), [change]);
  const changeLine = useCallback(
    (key: string, patch: Partial<EditableLine>) => {
      const current = formRef.current;
      change({ ...current, lines: current.lines.map((line) => (line.key === key ? { ...line, ...patch } : line)) });
    },
    [change],
  );
  const changeNature = useCallback(
    (key: string, nature: LineNature) => {
      const current = formRef.current;
      change({ ...current, lines: current.lines.map((line) => (line.key === key ? { ...line, nature } : line)) });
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

  // The catalogue is read once, when the panel first opens.
  const openCatalogue = () => {
    setCatalogue(null);
    if (!catalogueRead.current) {
      catalogueRead.current = frameRef.current.client.catalog().then((items) => items as readonly CatalogueItem[]);
    }
    catalogueRead.current.then(
      (items) => setCatalogue((current) => (current === "closed" ? current : items)),
      (failure: unknown) => {
        catalogueRead.current = null;
        setCatalogue("closed");
        autosave.warn(errorMessage(failure, "facture"));
      },
    );
  };
  const chooseItem = (item: CatalogueItem) => {
    set({ lines: [...formRef.current.lines, invoiceLineFromCatalogue(item, newKey())] });
    setCatalogue("closed");
  };

  const clientSaved = (saved: Client) => {
    setClients((current) => {
      const at = current.findIndex((c) => c.id === saved.id);
      return at >= 0 ? current.map((c) => (c.id === saved.id ? saved : c)) : [...current, saved];
    });
    set({ clientId: saved.id });
  };

  const documentChargesVat = record?.chargesVat !== false;
  const chargesVat = vat ? vat.chargesVat : documentChargesVat;
  const checks = useRef<LineChecks | null>(null);
  if (checks.current === null) checks.current = new LineChecks();
  const lineChecks = checks.current;
  lineChecks.update(form.lines);
  // biome-ignore lint/correctness/useExhaustiveDependencies: the kept checks follow the lines
  const preview = useMemo(
    () => lineChecks.preview(vat, documentChargesVat, "invoice"),
    [lineChecks, form.lines, vat, documentChargesVat],
  );

  /** "Voir et émettre" and "Retour à mes factures": save and wait, then go. */
  const saveThen = async (go: () => void) => {
    setBusy(true);
    setProblem(null);
    const saved = await autosave.flush();
    setBusy(false);
    if (saved) go();
    else if (!autosave.buildable()) setProblem(t.fixLines);
  };
  const discard = async () => {
    setBusy(true);
    await autosave.settled();
    try {
      await frame.client.discardInvoice(invoiceId);
    } catch (failure) {
      setBusy(false);
      setConfirming(false);
      autosave.warn(errorMessage(failure, "facture"));
      return;
    }
    autosave.close();
    frame.toast(t.discarded, "info");
    frame.navigate(view("factures"));
  };

  const deductions = useMemo(() => readDeductions(invoice), [invoice]);
  const corrects = (record?.correctsInvoice as Loose)?.number;
  const quoteNumber = (record?.quote as Loose)?.number;
  return (
    <section className="quote-editor invoice-editor">
      <h1 className="page-title" tabIndex={-1}>
        {typeof corrects === "string" ? t.correctionOf(corrects) : t.title}
      </h1>
      <p role="status" className={state.status === "saved" ? "quote-status" : "quote-status tone-pending"}>
        {SAVE_STATUS_TEXTS[state.status]}
      </p>
      {(state.warning || problem) && (
        <p className="notice notice--warning" role="alert">
          {problem ?? state.warning}
        </p>
      )}
      {typeof quoteNumber === "string" && <p className="page-text">{t.fromQuote(quoteNumber)}</p>}

      <InvoiceClientSection form={form} clients={clients} onChange={set} onClientSaved={clientSaved} />

      <section className="quote-section" aria-labelledby={`${id}-lines`}>
        <h2 id={`${id}-lines`} className="section-title">
          {t.linesSection}
        </h2>
        {form.lines.length === 0 && <p className="page-text">{t.noLines}</p>}
        {form.lines.map((line: InvoiceEditableLine, index) => (
          <LineBlock
            key={line.key}
            line={line}
            position={index + 1}
            check={lineChecks.check(index)}
            options={vat}
            showVat={chargesVat}
            onChange={changeLine}
            onRemove={removeLine}
            nature={line.nature}
            natureLabel={t.nature}
            onNature={changeNature}
          />
        ))}
        <AddLines
          catalogue={catalogue}
          lineCount={form.lines.length}
          onOpenCatalogue={openCatalogue}
          onChoose={chooseItem}
          onCloseCatalogue={() => setCatalogue("closed")}
          onAddFree={() =>
            set({ lines: [...formRef.current.lines, newFreeInvoiceLine(vat?.options ?? null, newKey())] })
          }
        />
      </section>

      <TotalsBlock preview={preview} />
      <DeductionsBlock deductions={deductions} worksTtcCents={preview.totals?.totalTtcCents ?? null} />

      <section className="quote-section" aria-labelledby={`${id}-conditions`}>
        <h2 id={`${id}-conditions`} className="section-title">
          {t.conditionsSection}
        </h2>
        <div className="field">
          <label className="field__label" htmlFor={`${id}-days`}>
            {t.paymentDays}
          </label>
          <select
            id={`${id}-days`}
            className="field__input"
            value={String(form.paymentDays)}
            onChange={(event) => set({ paymentDays: Number(event.target.value) })}
          >
            {delayChoices(form.paymentDays).map((choice) => (
              <option key={choice.days} value={String(choice.days)}>
                {choice.text}
              </option>
            ))}
          </select>
        </div>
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
        <DiscardConfirmation busy={busy} onYes={() => void discard()} onNo={() => setConfirming(false)} />
      ) : (
        <div className="quote-actions">
          <div className="button-row">
            <button
              type="button"
              className="button button--primary"
              disabled={busy}
              onClick={() => void saveThen(() => frame.navigate(view("facture-apercu", { id: invoiceId })))}
            >
              {t.seeAndIssue}
            </button>
            <button
              type="button"
              className="button"
              disabled={busy}
              onClick={() => void saveThen(() => frame.navigate(view("factures")))}
            >
              {t.backToInvoices}
            </button>
            <button type="button" className="button button--danger" onClick={() => setConfirming(true)}>
              {t.discard}
            </button>
          </div>
        </div>
      )}
    </section>
  );
}
