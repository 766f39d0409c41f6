// The owner's mission: its status and what moves it on, its details beside
// it, what the field workers sent, and, where the frame cannot save files,
// the capture panel of an open mission.

import { type ReactNode, useEffect, useRef, useState } from "react";
import { errorMessage } from "../../core/api";
import { useFocusTrap } from "../../core/frame/dialog/use-focus-trap";
import { useFrame, useTimeZone } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { cacheKeys, offlineSinceText } from "../../core/store";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import { CapturePanel } from "./CapturePanel";
import { type MissionButton, primaryButton, secondaryButtons } from "./mission-buttons";
import { type Mission, type MissionStatus, readMission } from "./mission-record";
import { isOpen, reportCountText, statusLabel } from "./mission-status";
import { missionWords, missionTexts as t } from "./mission-texts";
import { ownerSchedule, plannedDate } from "./schedule-texts";
import { useCachedRead } from "./use-cached-read";
import "./missions.css";

/** Administrative folders are not opened from a mission yet. */
const FOLDERS_AVAILABLE = false;

/** Whether the mission's quote is accepted and not invoiced yet: read only for a finished mission. */
function useInvoiceOffer(mission: Mission | null): boolean {
  const frame = useFrame();
  const [offer, setOffer] = useState(false);
  const quoteId = mission?.status === "TERMINEE" ? mission.quoteId : null;
  useEffect(() => {
    setOffer(false);
    if (!quoteId) return;
    let shown = true;
    frame.client.quote(quoteId).then(
      (quote) => {
        const record = quote as { status?: unknown; invoice?: unknown };
        if (shown) setOffer(record.status === "ACCEPTE" && (record.invoice === null || record.invoice === undefined));
      },
      () => undefined,
    );
    return () => {
      shown = false;
    };
  }, [frame.client, quoteId]);
  return offer;
}

function Detail({ label, children }: { readonly label: string; readonly children: ReactNode }) {
  return (
    <div className="mission-detail">
      <dt>{label}</dt>
      <dd>{children}</dd>
    </div>
  );
}

function SidePanel({ mission }: { readonly mission: Mission }) {
  const frame = useFrame();
  const wording = missionWording(frame.tradePack);
  const status = statusLabel(mission.status, wording);
  const schedule = ownerSchedule(mission);
  const contact = [mission.contactName, mission.contactPhone].filter(Boolean).join(" · ");
  return (
    <aside className="mission-panel-side card" aria-label={mission.title}>
      <dl className="mission-details">
        <Detail label={t.panel.status}>
          <span className={`mission-status mission-status--${status.tone}`}>{status.text}</span>
        </Detail>
        {mission.clientName && <Detail label={t.panel.client}>{mission.clientName}</Detail>}
        {mission.quoteNumber && <Detail label={t.panel.quote}>{mission.quoteNumber}</Detail>}
        {mission.place && (
          <Detail label={t.panel.place}>
            <span className="mission-lines">{mission.place}</span>
          </Detail>
        )}
        {contact && <Detail label={t.panel.contact}>{contact}</Detail>}
        <Detail label={t.panel.plannedDate}>{plannedDate(mission)}</Detail>
        {schedule && <Detail label={t.panel.schedule}>{schedule}</Detail>}
        <Detail label={t.panel.assignees}>
          {mission.assignees.length > 0 ? mission.assignees.map((a) => a.name).join(", ") : t.noAssignee}
        </Detail>
        {mission.steps.length > 0 && (
          <Detail label={t.panel.steps}>
            <ul className="mission-steps">
              {mission.steps.map((step, index) => (
                // biome-ignore lint/suspicious/noArrayIndexKey: steps are plain texts that may repeat
                <li key={index}>{step}</li>
              ))}
            </ul>
          </Detail>
        )}
        {mission.instructions && (
          <Detail label={t.panel.instructions}>
            <span className="mission-lines">{mission.instructions}</span>
          </Detail>
        )}
      </dl>
    </aside>
  );
}

/** The cancel link's question, drawn in place, keeping the keyboard inside it. */
function CancelQuestion({
  question,
  label,
  busy,
  onYes,
  onNo,
}: {
  readonly question: string;
  readonly label: string;
  readonly busy: boolean;
  readonly onYes: () => void;
  readonly onNo: () => void;
}) {
  const box = useRef<HTMLDivElement>(null);
  const onKeyDown = useFocusTrap(box, { onEscape: busy ? undefined : onNo });
  return (
    <div
      ref={box}
      className="confirm-box card mission-cancel"
      role="alertdialog"
      aria-label={label}
      onKeyDown={onKeyDown}
    >
      <p className="page-text">{question}</p>
      <div className="button-row">
        <button type="button" className="button button--danger" disabled={busy} onClick={onYes}>
          {t.cancelYes}
        </button>
        <button type="button" className="button" disabled={busy} onClick={onNo}>
          {t.cancelNo}
        </button>
      </div>
    </div>
  );
}

export function MissionView({ params }: ScreenProps<"mission">) {
  const frame = useFrame();
  const zone = useTimeZone();
  const wording = missionWording(frame.tradePack);
  const words = missionWords(wording);
  const key = cacheKeys.mission(params.id);
  const { read, show } = useCachedRead(key, () => frame.client.mission(params.id), readMission);
  const ready = read.status === "ready" ? read : null;
  const mission = ready?.value ?? null;
  const invoiceOffer = useInvoiceOffer(mission);
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const [asking, setAsking] = useState(false);

  if (!mission) {
    return (
      <section className="mission-screen" aria-busy={read.status === "loading"}>
        <h1 className="page-title" tabIndex={-1}>
          {wording.singular}
        </h1>
        {read.status === "loading" ? (
          <p className="page-text mission-muted">{t.loading}</p>
        ) : (
          <p className="notice notice--warning" role="alert">
            {read.status === "failed" ? read.message : ""}
          </p>
        )}
        <div className="button-row">
          <button type="button" className="button" onClick={() => frame.goBack("missions")}>
            {t.back}
          </button>
        </div>
      </section>
    );
  }

  const changeStatus = async (to: MissionStatus) => {
    setBusy(true);
    setFailure(null);
    try {
      const answer = await frame.client.missionStatus(mission.id, { to });
      const changed = readMission(answer);
      if (changed) {
        show(changed);
        const session = frame.session;
        if (session && !session.closed) await session.store.cache.set(key, answer, Date.now()).catch(() => undefined);
      }
      setAsking(false);
    } catch (error) {
      setFailure(errorMessage(error, "missions"));
    } finally {
      setBusy(false);
    }
  };

  const prepareInvoice = async () => {
    if (!mission.quoteId) return;
    setBusy(true);
    setFailure(null);
    const guard = frame.guard();
    try {
      const invoice = await frame.client.invoiceFromQuote(mission.quoteId);
      guard.go(view("facture-brouillon", { invoice }));
    } catch (error) {
      setFailure(errorMessage(error, "facture"));
      setBusy(false);
    }
  };

  const press = (button: MissionButton) => {
    switch (button.kind) {
      case "status":
        void changeStatus(button.to);
        return;
      case "invoice":
        void prepareInvoice();
        return;
      case "folder":
        frame.navigate(
          view("dossier-nouveau", {
            clientId: mission.clientId,
            missionId: mission.id,
            back: view("mission", { id: mission.id }),
          }),
        );
        return;
      case "edit":
        frame.navigate(view("mission-form", { mission, back: view("mission", { id: mission.id }) }));
        return;
      case "cancel":
        setFailure(null);
        setAsking(true);
        return;
      case "back":
        frame.goBack("missions");
        return;
    }
  };

  const clues = { ...mission, invoiceOffer, folders: FOLDERS_AVAILABLE };
  const primary = primaryButton(clues, wording);
  const secondary = secondaryButtons(clues, wording);
  const capture = isOpen(mission.status) && !frame.canDownload && frame.session !== null;

  return (
    <section className="mission-screen mission-page">
      <header className="mission-header">
        <h1 className="page-title" tabIndex={-1}>
          {mission.title}
        </h1>
        {primary && (
          <button type="button" className="button button--primary" disabled={busy} onClick={() => press(primary)}>
            {primary.label}
          </button>
        )}
      </header>
      {ready?.fromCache && (
        <p className="notice">
          {offlineSinceText(ready.fetchedAt, zone)} {t.reportsNeedNetwork}
        </p>
      )}
      {ready?.warning && (
        <p className="notice notice--warning" role="alert">
          {ready.warning}
        </p>
      )}
      {failure && (
        <p className="notice notice--warning" role="alert">
          {failure}
        </p>
      )}
      <div className="mission-page__body">
        <div className="mission-page__main">
          <section className="mission-reports" aria-labelledby="mission-reports-title">
            <h2 id="mission-reports-title" className="section-title">
              {t.reportsHeading}
            </h2>
            <p className="page-text">{reportCountText(mission.reportCount)}</p>
          </section>
          {asking && (
            <CancelQuestion
              question={words.cancelQuestion}
              label={words.cancelLink}
              busy={busy}
              onYes={() => void changeStatus("ANNULEE")}
              onNo={() => setAsking(false)}
            />
          )}
          <div className="button-row mission-page__actions">
            {secondary.map((button) => (
              <button
                key={button.label}
                type="button"
                className={button.kind === "cancel" ? "link-button mission-page__danger" : "button"}
                disabled={busy || (button.kind === "cancel" && asking)}
                onClick={() => press(button)}
              >
                {button.label}
              </button>
            ))}
          </div>
        </div>
        <div className="mission-page__side">
          <SidePanel mission={mission} />
          {capture && (
            <CapturePanel
              missionId={mission.id}
              closedNotice={wording.closedNotice}
              clockOffset={frame.client.clockOffset ?? 0}
            />
          )}
        </div>
      </div>
    </section>
  );
}
