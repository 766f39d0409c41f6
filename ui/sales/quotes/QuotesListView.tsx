// "Mes devis" (view `devis`): the drafts only on this device first, then the
// service's quotes, each with its device draft's notice; a new quote, the
// dictation, the settings and the way home.

import { useCallback, useEffect, useRef, useState } from "react";
import { errorMessage } from "../../core/api";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { useFrame, useTimeZone } from "../../core/frame/frame-context";
import { view } from "../../core/frame/views";
import {
  cacheKeys,
  type DeviceSession,
  draftStatusLine,
  keepAsNewDraft,
  type LocalDraft,
  offlineSinceText,
  QUOTES_VOLATILE_NOTICE,
  readWithOfflineFallback,
  removeDraft,
} from "../../core/store";
import { moneyText } from "../../rules/amounts/money";
import { ABANDONED_NOTICE } from "./abandoned-notice";
import { type ListEntry, mergeQuoteList } from "./quote-list";
import { displayStateLabel } from "./quote-states";
import { readSummaries } from "./quote-summary";
import { listTexts as t } from "./quote-texts";
import "./quotes.css";

type Listed =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  | { readonly status: "ready"; readonly entries: readonly ListEntry[]; readonly cachedAt: number | null };

export function QuotesListView() {
  const frame = useFrame();
  if (!frame.session) return <div className="page-busy" aria-busy="true" />;
  return <QuotesList session={frame.session} />;
}

function QuotesList({ session }: { readonly session: DeviceSession }) {
  const frame = useFrame();
  const zone = useTimeZone();
  const { client, refreshKey, offline } = frame;
  const [listed, setListed] = useState<Listed>({ status: "loading" });
  const [creating, setCreating] = useState(false);
  const [warning, setWarning] = useState<string | null>(null);
  const [reads, setReads] = useState(0);
  const fromCache = listed.status === "ready" && listed.cachedAt !== null;
  const wasOffline = useRef(offline);

  // biome-ignore lint/correctness/useExhaustiveDependencies: read again on the refresh counter and each store change
  useEffect(() => {
    let shown = true;
    Promise.all([
      readWithOfflineFallback(session, cacheKeys.quotes, () => client.quotes()).then(
        (read) => ({ quotes: readSummaries(read.value), cachedAt: read.fromCache ? read.fetchedAt : null }),
        (failure: unknown) => ({ failure }),
      ),
      session.store.drafts.list().catch(() => [] as LocalDraft[]),
    ]).then(([quotes, drafts]) => {
      if (!shown) return;
      if ("failure" in quotes) {
        // Without the service and nothing cached, the device's own drafts are still listed.
        const local = mergeQuoteList([], drafts);
        if (local.length > 0) setListed({ status: "ready", entries: local, cachedAt: null });
        else setListed({ status: "failed", message: errorMessage(quotes.failure) });
        return;
      }
      setListed({ status: "ready", entries: mergeQuoteList(quotes.quotes, drafts), cachedAt: quotes.cachedAt });
    });
    return () => {
      shown = false;
    };
  }, [session, client, refreshKey, reads]);

  useEffect(() => session.subscribe(() => setReads((n) => n + 1)), [session]);

  // Back online while the cached list is shown: read it again.
  useEffect(() => {
    if (wasOffline.current && !offline && fromCache) setReads((n) => n + 1);
    wasOffline.current = offline;
  }, [offline, fromCache]);

  const create = useCallback(async () => {
    setCreating(true);
    setWarning(null);
    await frame.newQuote(null, { onFailure: setWarning });
    setCreating(false);
  }, [frame]);

  return (
    <section className="quotes-view">
      <h1 className="page-title" tabIndex={-1}>
        {t.title}
      </h1>
      {fromCache && listed.status === "ready" && listed.cachedAt !== null && (
        <p className="notice">{offlineSinceText(listed.cachedAt, zone)}</p>
      )}
      {session.volatile && <p className="notice">{QUOTES_VOLATILE_NOTICE}</p>}
      {warning && (
        <p className="notice notice--warning" role="alert">
          {warning}
        </p>
      )}
      <div className="button-row">
        <button type="button" className="button button--primary" disabled={creating} onClick={() => void create()}>
          {t.newQuote}
        </button>
        <button
          type="button"
          className="button"
          disabled={creating || offline}
          aria-describedby={offline ? "quotes-dictate-offline" : undefined}
          onClick={() => frame.navigate(view("devis-dictee"))}
        >
          {t.dictate}
        </button>
        <button type="button" className="button" onClick={() => frame.navigate(view("reglages-devis"))}>
          {t.settings}
        </button>
      </div>
      {offline && (
        <p id="quotes-dictate-offline" className="field__help">
          {t.dictateOffline}
        </p>
      )}
      {listed.status === "loading" && <div className="quotes-busy" aria-busy="true" />}
      {listed.status === "failed" && (
        <p className="notice notice--warning" role="alert">
          {listed.message}
        </p>
      )}
      {listed.status === "ready" && listed.entries.length === 0 && <p className="page-text">{t.empty}</p>}
      {listed.status === "ready" && listed.entries.length > 0 && (
        <ul className="plain-list quote-rows">
          {listed.entries.map((entry) => (
            <li key={entry.kind === "local" ? `local:${entry.draft.localDraftId}` : entry.quote.id}>
              {entry.kind === "local" ? (
                <LocalRow session={session} draft={entry.draft} />
              ) : (
                <ServiceRow entry={entry} />
              )}
            </li>
          ))}
        </ul>
      )}
      <BackHomeButton label={t.home} />
    </section>
  );
}

function LocalRow({ session, draft }: { readonly session: DeviceSession; readonly draft: LocalDraft }) {
  const frame = useFrame();
  const notice = draftStatusLine(draft);
  return (
    <div className="quote-row">
      <button
        type="button"
        className="row-button"
        onClick={() => frame.navigate(view("devis-brouillon", { local: draft }))}
      >
        <span className="row-button__title">{t.localEntry}</span>
        {notice && <span className="quote-row__notice tone-pending">{notice}</span>}
      </button>
      {notice === ABANDONED_NOTICE && (
        <div className="button-row quote-row__actions">
          <button
            type="button"
            className="button"
            onClick={() => void keepAsNewDraft(session, draft.localDraftId, Date.now())}
          >
            {t.keepAsNew}
          </button>
          <button type="button" className="button" onClick={() => void removeDraft(session, draft.localDraftId)}>
            {t.remove}
          </button>
        </div>
      )}
    </div>
  );
}

function ServiceRow({ entry }: { readonly entry: Extract<ListEntry, { kind: "service" }> }) {
  const frame = useFrame();
  const { quote, draft } = entry;
  const state = displayStateLabel(quote.displayState, quote.validUntil);
  const notice = draft ? draftStatusLine(draft) : null;
  const toneClass = state.tone === "pending" ? "tone-pending" : state.tone === "ok" ? "tone-ok" : "";
  return (
    <button type="button" className="row-button quote-row" onClick={() => void frame.openQuote(quote.id)}>
      <span className="row-button__top">
        <span className="row-button__title">
          {quote.number ?? t.unnumbered}
          {t.separator}
          {quote.clientName ?? t.noClient}
        </span>
        <span className="row-button__figure figures">
          {moneyText(quote.totalTtcCents)}
          {t.inclTax}
        </span>
      </span>
      <span className={`row-button__meta ${toneClass}`}>{state.text}</span>
      {notice && <span className="quote-row__notice tone-pending">{notice}</span>}
    </button>
  );
}
