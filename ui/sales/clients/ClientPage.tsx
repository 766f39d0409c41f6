// A client's page: its name, what to do next, its contact and figures, and
// everything done for it (quotes, invoices, folders, missions, documents),
// with archiving, bringing back and anonymising.

import { useCallback, useEffect, useRef, useState } from "react";
import { ApiError, errorMessage } from "../../core/api";
import { type FrameServices, useFrame, useTimeZone } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { moneyText } from "../../rules/amounts/money";
import { instantDate } from "../../rules/dates/instant-texts";
import type { Client } from "../../rules/records/client";
import type { TradePack } from "../../rules/trade-packs/trade-packs";
import {
  type ClientOverview,
  type OverviewLine,
  type OverviewSection,
  readOverview,
  readSections,
  type SectionKey,
} from "./client-records";
import { clientTexts as t } from "./client-texts";
import { anonymizeRefusal, archiveSentence, openWork } from "./open-work";
import { lineText, sectionTitle, type Tone } from "./overview-lines";
import "./clients.css";

type Load =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  | { readonly status: "ready"; readonly overview: ClientOverview };

type Box = { readonly kind: "archive"; readonly sentence: string } | { readonly kind: "anonymize" } | null;

const toneClass = (tone: Tone) => (tone === "pending" ? "tone-pending" : tone === "ok" ? "tone-ok" : "");

/** E-mail, phone and address joined by " · "; the address is its lines and the postal code with the town, joined by ", ". */
function contactLine(client: Client): string {
  const town = [client.postalCode, client.city].filter(Boolean).join(" ");
  const address = [client.addressLine1, client.addressLine2, town].filter(Boolean).join(", ");
  return [client.email, client.phone, address].filter(Boolean).join(" · ");
}

/** Opens a line's record; its "Retour" then comes back to this client's page. */
function openLine(frame: FrameServices, clientId: string, key: SectionKey, line: OverviewLine): void {
  const opening = (): void | Promise<void> => {
    switch (key) {
      case "QUOTES":
        return frame.openQuote(line.id);
      case "INVOICES":
        return frame.openInvoice(line.id);
      case "FOLDERS":
        return frame.navigate(view("dossier", { id: line.id }));
      case "MISSIONS":
        return frame.navigate(view("mission", { id: line.id }));
      case "DOCUMENTS":
        return frame.navigate(view("document", { id: line.id }));
    }
  };
  void frame.openInContext(view("client", { id: clientId }), opening);
}

function SectionView({
  section,
  clientId,
  pack,
}: {
  readonly section: OverviewSection;
  readonly clientId: string;
  readonly pack: TradePack | null;
}) {
  const frame = useFrame();
  const [whole, setWhole] = useState<readonly OverviewLine[] | null>(null);
  const [open, setOpen] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const lines = open && whole ? whole : section.lines;
  const more = section.count > section.lines.length;

  const seeAll = async () => {
    setFailure(null);
    if (whole) {
      setOpen(true);
      return;
    }
    try {
      const answer = await frame.client.clientOverview(clientId, { section: section.key });
      const fetched = readSections(answer.sections).find((s) => s.key === section.key);
      setWhole(fetched?.lines ?? section.lines);
      setOpen(true);
    } catch (error) {
      setFailure(errorMessage(error));
    }
  };

  const titleId = `client-section-${section.key}`;
  return (
    <section className="client-section" aria-labelledby={titleId}>
      <h2 id={titleId} className="section-title">
        {sectionTitle(section.key, section.count, pack)}
      </h2>
      <ul className="client-section__lines">
        {lines.map((line) => {
          const { title, detail, tone } = lineText(section.key, line, pack);
          return (
            <li key={line.id}>
              <button
                type="button"
                className="client-line"
                onClick={() => openLine(frame, clientId, section.key, line)}
              >
                <span className="client-line__title">{title}</span>
                {detail && <span className={`client-line__detail figures ${toneClass(tone)}`}>{detail}</span>}
              </button>
            </li>
          );
        })}
      </ul>
      {failure && (
        <p className="notice notice--warning" role="alert">
          {failure}
        </p>
      )}
      {more && (
        <button type="button" className="link-button" onClick={() => (open ? setOpen(false) : void seeAll())}>
          {open ? t.seeLess : t.seeAll(section.count)}
        </button>
      )}
    </section>
  );
}

export function ClientPage({ params }: ScreenProps<"client">) {
  const frame = useFrame();
  const zone = useTimeZone();
  const pack = frame.tradePack;
  const id = params.id;
  const [load, setLoad] = useState<Load>({ status: "loading" });
  const [reloads, setReloads] = useState(0);
  const [box, setBox] = useState<Box>(null);
  const [busy, setBusy] = useState(false);
  const [actionFailure, setActionFailure] = useState<string | null>(null);
  const boxTitle = useRef<HTMLHeadingElement>(null);

  // An open confirmation takes the focus, so the keyboard answers it at once.
  useEffect(() => {
    if (box) boxTitle.current?.focus();
  }, [box]);

  // biome-ignore lint/correctness/useExhaustiveDependencies: `reloads` asks for the overview again after a change
  useEffect(() => {
    let shown = true;
    frame.client.clientOverview(id).then(
      (answer) => {
        if (!shown) return;
        const overview = readOverview(answer);
        setLoad(overview ? { status: "ready", overview } : { status: "failed", message: errorMessage(null) });
      },
      (failure: unknown) => {
        if (shown) setLoad({ status: "failed", message: errorMessage(failure) });
      },
    );
    return () => {
      shown = false;
    };
  }, [frame.client, id, frame.refreshKey, reloads]);

  const reload = useCallback(() => setReloads((n) => n + 1), []);

  /** Runs an action of the page: busy meanwhile; its failure is shown on the page. */
  const act = async (action: () => Promise<void>, failed: (failure: unknown) => string = errorMessage) => {
    setBusy(true);
    setActionFailure(null);
    try {
      await action();
    } catch (failure) {
      setActionFailure(failed(failure));
    } finally {
      setBusy(false);
    }
  };

  if (load.status !== "ready") {
    return (
      <section className="client-screen" aria-busy={load.status === "loading"}>
        <h1 className="page-title" tabIndex={-1}>
          {t.listTitle}
        </h1>
        {load.status === "failed" && (
          <>
            <p className="notice notice--warning" role="alert">
              {load.message}
            </p>
            <button type="button" className="button" onClick={() => frame.goBack("clients")}>
              {t.back}
            </button>
          </>
        )}
      </section>
    );
  }

  const { client, totals, sections } = load.overview;
  const anonymized = client.anonymizedAt !== null;
  const contact = contactLine(client);

  const askArchive = () =>
    act(async () => {
      // What is still open, from the whole sections of quotes, folders and missions the page has.
      const wanted = sections.filter((s) => s.key === "QUOTES" || s.key === "FOLDERS" || s.key === "MISSIONS");
      const whole = await Promise.all(
        wanted.map(async (s) => {
          if (s.count <= s.lines.length) return s;
          const answer = await frame.client.clientOverview(client.id, { section: s.key });
          return readSections(answer.sections).find((fetched) => fetched.key === s.key) ?? s;
        }),
      );
      setBox({ kind: "archive", sentence: archiveSentence(client.name, openWork(totals.dueCount, whole, pack), pack) });
    });

  const archive = () =>
    act(async () => {
      await frame.client.archiveClient(client.id);
      setBox(null);
      frame.toast(t.archived);
      reload();
    });

  const anonymize = () =>
    act(
      async () => {
        try {
          await frame.client.anonymizeClient(client.id);
        } finally {
          setBox(null);
        }
        frame.toast(t.anonymized);
        reload();
      },
      (failure) => (failure instanceof ApiError ? anonymizeRefusal(failure.code, pack) : null) ?? errorMessage(failure),
    );

  const restore = () =>
    act(async () => {
      await frame.client.restoreClient(client.id);
      frame.toast(t.restored);
      reload();
    });

  return (
    <section className="client-screen client-page">
      <header className="client-page__header">
        <h1 className="page-title" tabIndex={-1}>
          {client.name}
        </h1>
        {!anonymized &&
          (client.archived ? (
            <button type="button" className="button button--primary" disabled={busy} onClick={() => void restore()}>
              {t.restore}
            </button>
          ) : (
            <button
              type="button"
              className="button button--primary"
              disabled={busy}
              onClick={() => void frame.newQuote(client.id)}
            >
              {t.newQuote}
            </button>
          ))}
      </header>
      {actionFailure && (
        <p className="notice notice--warning" role="alert">
          {actionFailure}
        </p>
      )}
      <div className="client-page__body">
        <div className="client-page__sections">
          {sections.length === 0 ? (
            <p className="page-text">{t.noSection}</p>
          ) : (
            sections.map((section) => (
              <SectionView key={section.key} section={section} clientId={client.id} pack={pack} />
            ))
          )}
        </div>
        <aside className="client-panel card" aria-label={client.name}>
          {client.archived && (
            <p className="client-panel__status">
              {anonymized ? t.anonymizedOn(instantDate(client.anonymizedAt ?? "", zone)) : t.archivedStatus}
            </p>
          )}
          {!anonymized && (
            <div className="client-panel__contact">
              {contact && <p className="client-panel__line">{contact}</p>}
              <button
                type="button"
                className="button"
                onClick={() =>
                  frame.navigate(view("client-fiche", { client, back: view("client", { id: client.id }) }))
                }
              >
                {t.edit}
              </button>
            </div>
          )}
          <dl className="client-panel__figures">
            <div>
              <dt>{t.invoicedIn(totals.year)}</dt>
              <dd className="figures client-panel__amount">{moneyText(totals.invoicedCents)}</dd>
              <dd className="client-panel__note">{t.invoicedNote}</dd>
            </div>
            <div>
              <dt>{t.due}</dt>
              <dd className={`figures client-panel__amount ${totals.dueCents > 0 ? "tone-pending" : ""}`}>
                {moneyText(totals.dueCents)}
              </dd>
              <dd className="client-panel__note">
                {totals.dueCount === 0
                  ? t.nothingWaiting
                  : totals.dueCount === 1
                    ? t.oneInvoice
                    : t.manyInvoices(totals.dueCount)}
              </dd>
            </div>
          </dl>
        </aside>
      </div>
      {box?.kind === "archive" && (
        <section className="confirm-box card" aria-labelledby="client-archive-title">
          <h2 id="client-archive-title" ref={boxTitle} className="section-title" tabIndex={-1}>
            {t.archiveTitle}
          </h2>
          <p className="page-text">{box.sentence}</p>
          <div className="button-row">
            <button type="button" className="button button--primary" disabled={busy} onClick={() => void archive()}>
              {t.archiveConfirm}
            </button>
            <button type="button" className="button" disabled={busy} onClick={() => setBox(null)}>
              {t.keep}
            </button>
          </div>
        </section>
      )}
      {box?.kind === "anonymize" && (
        <section className="confirm-box confirm-box--danger card" aria-labelledby="client-anonymize-title">
          <h2 id="client-anonymize-title" ref={boxTitle} className="section-title" tabIndex={-1}>
            {t.anonymizeTitle}
          </h2>
          <p className="page-text">{t.anonymizeText}</p>
          <div className="button-row">
            <button type="button" className="button button--danger" disabled={busy} onClick={() => void anonymize()}>
              {t.anonymizeConfirm}
            </button>
            <button type="button" className="button" disabled={busy} onClick={() => setBox(null)}>
              {t.cancel}
            </button>
          </div>
        </section>
      )}
      <div className="client-page__links">
        {!client.archived && box === null && (
          <button type="button" className="link-button" disabled={busy} onClick={() => void askArchive()}>
            {t.archive}
          </button>
        )}
        {!anonymized && box === null && (
          <button
            type="button"
            className="link-button client-page__danger"
            disabled={busy}
            onClick={() => setBox({ kind: "anonymize" })}
          >
            {t.anonymize}
          </button>
        )}
      </div>
      <div className="button-row client-page__back">
        <button type="button" className="button" onClick={() => frame.goBack("clients")}>
          {t.back}
        </button>
      </div>
    </section>
  );
}
