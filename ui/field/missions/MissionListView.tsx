// "Mes missions": the missions in progress and the closed ones, in two tabs,
// read through the device's cache so that the list still shows offline.

import { type KeyboardEvent, useId, useRef, useState } from "react";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { useFrame, useTimeZone } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { cacheKeys, offlineSinceText } from "../../core/store";
import { shortDate } from "../../rules/dates/date-texts";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import { type Mission, readMissionList } from "./mission-record";
import { reportCountText, statusLabel } from "./mission-status";
import { missionWords, missionTexts as t } from "./mission-texts";
import { NO_DATE } from "./schedule-texts";
import { useCachedRead } from "./use-cached-read";
import "./missions.css";

type Tab = "OPEN" | "CLOSED";
const TABS: readonly Tab[] = ["OPEN", "CLOSED"];

/** The client and "Prévu le JJ/MM/AAAA", joined by " · "; "Sans date" when neither is there. */
export function rowPlanning(m: Pick<Mission, "clientName" | "scheduledOn">): string {
  const parts = [m.clientName, m.scheduledOn ? `${t.plannedOn}${shortDate(m.scheduledOn)}` : null].filter(
    (p): p is string => !!p,
  );
  return parts.length > 0 ? parts.join(" · ") : NO_DATE;
}

/** The field workers' names and the report count, joined by " · ". */
export function rowPeople(m: Pick<Mission, "assignees" | "reportCount">): string {
  const names = m.assignees.length > 0 ? m.assignees.map((a) => a.name).join(", ") : t.noAssignee;
  return `${names} · ${reportCountText(m.reportCount)}`;
}

function MissionRows({ tab }: { readonly tab: Tab }) {
  const frame = useFrame();
  const zone = useTimeZone();
  const wording = missionWording(frame.tradePack);
  const { read } = useCachedRead(cacheKeys.missions(tab), () => frame.client.missions(tab), readMissionList);

  if (read.status === "loading") return <p className="page-text mission-muted">{t.loading}</p>;
  if (read.status === "failed") {
    return (
      <p className="notice notice--warning" role="alert">
        {read.message}
      </p>
    );
  }
  return (
    <>
      {read.fromCache && <p className="notice">{offlineSinceText(read.fetchedAt, zone)}</p>}
      {read.warning && (
        <p className="notice notice--warning" role="alert">
          {read.warning}
        </p>
      )}
      {read.value.length === 0 ? (
        <p className="page-text">{tab === "OPEN" ? wording.noneInProgress : missionWords(wording).noneClosed}</p>
      ) : (
        <ul className="mission-rows">
          {read.value.map((mission) => {
            const label = statusLabel(mission.status, wording);
            return (
              <li key={mission.id}>
                <button
                  type="button"
                  className="row-button mission-row"
                  onClick={() => frame.navigate(view("mission", { id: mission.id }))}
                >
                  <span className="mission-row__top">
                    <span className="mission-row__title">{mission.title}</span>
                    <span className={`mission-status mission-status--${label.tone}`}>{label.text}</span>
                  </span>
                  <span className="mission-row__line">{rowPlanning(mission)}</span>
                  <span className="mission-row__line">
                    {rowPeople(mission)}
                    {mission.toReview && <span className="mission-row__review">{t.toReview}</span>}
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </>
  );
}

export function MissionListView(_: ScreenProps<"missions">) {
  const frame = useFrame();
  const id = useId();
  const wording = missionWording(frame.tradePack);
  const [tab, setTab] = useState<Tab>("OPEN");
  const tabs = useRef<(HTMLButtonElement | null)[]>([]);
  const tabLabel = (which: Tab) => (which === "OPEN" ? t.tabOpen : missionWords(wording).tabClosed);

  const choose = (which: Tab) => {
    setTab(which);
    tabs.current[TABS.indexOf(which)]?.focus();
  };
  // The tab list's keys: arrows go round, Home and End to the first and the last.
  const onTabKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const at = TABS.indexOf(tab);
    const next =
      event.key === "ArrowRight"
        ? TABS[(at + 1) % TABS.length]
        : event.key === "ArrowLeft"
          ? TABS[(at + TABS.length - 1) % TABS.length]
          : event.key === "Home"
            ? TABS[0]
            : event.key === "End"
              ? TABS[TABS.length - 1]
              : undefined;
    if (!next) return;
    event.preventDefault();
    choose(next);
  };

  return (
    <section className="mission-screen">
      <header className="mission-header">
        <h1 className="page-title" tabIndex={-1}>
          {wording.listTitle}
        </h1>
        <button
          type="button"
          className="button button--primary"
          onClick={() => frame.navigate(view("mission-form", { back: "missions" }))}
        >
          {wording.create}
        </button>
      </header>
      <div className="mission-tabs" role="tablist" aria-label={wording.listTitle} onKeyDown={onTabKey}>
        {TABS.map((which, index) => (
          <button
            key={which}
            ref={(element) => {
              tabs.current[index] = element;
            }}
            type="button"
            role="tab"
            id={`${id}-tab-${which}`}
            aria-selected={tab === which}
            aria-controls={`${id}-panel`}
            tabIndex={tab === which ? 0 : -1}
            className={tab === which ? "mission-tab mission-tab--selected" : "mission-tab"}
            onClick={() => setTab(which)}
          >
            {tabLabel(which)}
          </button>
        ))}
      </div>
      <div id={`${id}-panel`} role="tabpanel" aria-labelledby={`${id}-tab-${tab}`} className="mission-panel">
        <MissionRows key={tab} tab={tab} />
      </div>
      <div className="button-row">
        <BackHomeButton label={t.back} />
      </div>
    </section>
  );
}
