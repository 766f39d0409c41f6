// A field worker's mission: where, when, whom to call, what to do, what they
// sent today, and the capture panel. A mission no longer open (or gone) only
// says so.

import { useState } from "react";
import { ApiError } from "../../core/api";
import { useFrame, useTimeZone } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { cacheKeys, offlineSinceText } from "../../core/store";
import { instantCalendarDate } from "../../rules/dates/instant-texts";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import { CapturePanel, GivenUpCaptures } from "./CapturePanel";
import { FieldHeader } from "./FieldHeader";
import { fieldTexts } from "./FieldListView";
import { type FieldMission, type MyReport, readFieldMission } from "./mission-record";
import { isOpen } from "./mission-status";
import { missionTexts } from "./mission-texts";
import { fieldSchedule } from "./schedule-texts";
import { sentToday } from "./sent-today";
import { useCachedRead } from "./use-cached-read";
import "./missions.css";

/** What a telephone address keeps of a phone number: its digits and "+". */
export function dialled(phone: string): string {
  return phone.replace(/[^0-9+]/g, "");
}

/** The reports the view was told of first, then the service's, each once. */
function withSent(sent: readonly MyReport[], mission: FieldMission): MyReport[] {
  const known = new Set(sent.map((r) => r.id));
  return [...sent, ...mission.myReports.filter((r) => !known.has(r.id))];
}

export function FieldMissionView({ params }: ScreenProps<"terrain-mission">) {
  const frame = useFrame();
  if (!frame.session) {
    return <section className="field-screen page-busy" aria-busy="true" />;
  }
  return <OpenFieldMission params={params} />;
}

function OpenFieldMission({ params }: Pick<ScreenProps<"terrain-mission">, "params">) {
  const frame = useFrame();
  const zone = useTimeZone();
  const wording = missionWording(frame.tradePack);
  const { read } = useCachedRead(
    cacheKeys.fieldMission(params.id),
    () => frame.client.fieldMission(params.id),
    readFieldMission,
  );
  const [sent, setSent] = useState<readonly MyReport[]>([]);
  const backToList = () => frame.navigate(view("terrain", { me: params.me, autoOpen: false }));
  const back = (
    <div className="button-row">
      <button type="button" className="button field-screen__back" onClick={backToList}>
        {fieldTexts.backToList}
      </button>
    </div>
  );

  const gone = read.status === "failed" && read.failure instanceof ApiError && read.failure.status === 404;
  const closed = gone || (read.status === "ready" && !isOpen(read.value.status));
  if (read.status !== "ready" || closed) {
    return (
      <section className="field-screen" aria-busy={read.status === "loading"}>
        <FieldHeader name={params.me.user.displayName} />
        <h1 className="page-title field-screen__title" tabIndex={-1}>
          {read.status === "ready" ? read.value.title : wording.singular}
        </h1>
        {read.status === "loading" && <p className="page-text field-screen__empty">{missionTexts.loading}</p>}
        {closed && (
          <p className="notice notice--warning" role="alert">
            {wording.closedNotice}
          </p>
        )}
        {read.status === "failed" && !gone && (
          <p className="notice notice--warning" role="alert">
            {read.message}
          </p>
        )}
        {closed && <GivenUpCaptures missionId={params.id} closedNotice={wording.closedNotice} />}
        {back}
      </section>
    );
  }

  const mission = read.value;
  const today = instantCalendarDate(new Date(), zone);
  const summary = sentToday(withSent(sent, mission), zone, today);
  const label = mission.label ?? wording.singular;

  return (
    <section className="field-screen field-mission">
      <FieldHeader name={params.me.user.displayName} />
      {read.fromCache && <p className="notice">{offlineSinceText(read.fetchedAt, zone)}</p>}
      {read.warning && (
        <p className="notice notice--warning" role="alert">
          {read.warning}
        </p>
      )}
      <p className="field-mission__label">{label}</p>
      <h1 className="page-title field-screen__title" tabIndex={-1}>
        {mission.title}
      </h1>
      <p className="field-mission__when">{fieldSchedule(mission, zone)}</p>
      {mission.place && <p className="field-mission__place">{mission.place}</p>}
      {(mission.contactName || mission.contactPhone) && (
        <p className="field-mission__contact">
          {mission.contactName}
          {mission.contactName && mission.contactPhone && " · "}
          {mission.contactPhone && <a href={`tel:${dialled(mission.contactPhone)}`}>{mission.contactPhone}</a>}
        </p>
      )}
      {mission.steps.length > 0 && (
        <section className="field-mission__section" aria-labelledby="field-steps">
          <h2 id="field-steps" className="section-title">
            {fieldTexts.steps}
          </h2>
          <ul className="field-mission__steps">
            {mission.steps.map((step, index) => (
              // biome-ignore lint/suspicious/noArrayIndexKey: steps are plain texts that may repeat
              <li key={index}>{step}</li>
            ))}
          </ul>
        </section>
      )}
      {mission.instructions && (
        <p className="field-mission__instructions">
          {fieldTexts.instructions}
          {mission.instructions}
        </p>
      )}
      <section className="field-mission__section" aria-labelledby="field-sent">
        <h2 id="field-sent" className="section-title">
          {fieldTexts.sentToday}
        </h2>
        <ul className="field-mission__sent">
          {summary.lines.map((line, index) => (
            // biome-ignore lint/suspicious/noArrayIndexKey: two reports may read the same
            <li key={index}>{line}</li>
          ))}
        </ul>
        {summary.earlier && <p className="field-mission__earlier">{summary.earlier}</p>}
      </section>
      {back}
      <CapturePanel
        missionId={mission.id}
        closedNotice={wording.closedNotice}
        clockOffset={frame.client.clockOffset ?? 0}
        onSent={(report) => setSent((current) => [report, ...current.filter((r) => r.id !== report.id)])}
      />
    </section>
  );
}
