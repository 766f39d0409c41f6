// A field worker's start: their missions, today's first, read through the
// device's cache; a single mission opens at once when the list was opened
// at start.

import { useEffect, useRef, useState } from "react";
import { useFrame, useTimeZone } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { cacheKeys, type DeviceSession, isPending, offlineSinceText } from "../../core/store";
import { instantCalendarDate } from "../../rules/dates/instant-texts";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import { FieldHeader } from "./FieldHeader";
import { orderFieldMissions } from "./field-order";
import { readFieldMissionList } from "./mission-record";
import { missionTexts } from "./mission-texts";
import { fieldSchedule } from "./schedule-texts";
import { useCachedRead } from "./use-cached-read";
import "./missions.css";

export const fieldTexts = {
  signOut: "Me déconnecter",
  backToList: "Retour à la liste",
  sentToday: "Envoyé aujourd'hui",
  steps: "Étapes",
  instructions: "Consignes : ",
  waiting: (n: number) => `En attente de réseau (${n})`,
} as const;

/** The captures not sent yet (scheduled, waiting or sending), read again at each change of the outbox. */
function useWaitingCaptures(session: DeviceSession | null): number {
  const [count, setCount] = useState(0);
  useEffect(() => {
    if (!session) return;
    let shown = true;
    const read = () =>
      session.store.outbox.list().then(
        (entries) => shown && setCount(entries.filter(isPending).length),
        () => undefined,
      );
    const unsubscribe = session.subscribe(() => void read());
    void read();
    return () => {
      shown = false;
      unsubscribe();
    };
  }, [session]);
  return count;
}

const firstLine = (text: string | null) => (text ? (text.split("\n")[0] ?? "") : "");

export function FieldListView({ params }: ScreenProps<"terrain">) {
  const frame = useFrame();
  const zone = useTimeZone();
  const wording = missionWording(frame.tradePack);
  const { read } = useCachedRead(cacheKeys.fieldMissions, () => frame.client.fieldMissions(), readFieldMissionList);
  const waiting = useWaitingCaptures(frame.session);
  const today = instantCalendarDate(new Date(), zone);
  const missions = read.status === "ready" ? orderFieldMissions(read.value, today) : [];
  // Taken when the list opens: a single mission opens only if the user has not moved meanwhile.
  const guard = useRef(frame.guard());
  const autoOpen = useRef(params.autoOpen);
  const only = read.status === "ready" && missions.length === 1 ? missions[0] : undefined;

  useEffect(() => {
    if (!only || !autoOpen.current) return;
    autoOpen.current = false;
    guard.current.go(view("terrain-mission", { me: params.me, id: only.id }));
  }, [only, params.me]);

  return (
    <section className="field-screen" aria-busy={read.status === "loading"}>
      <FieldHeader name={params.me.user.displayName} />
      <h1 className="page-title field-screen__title" tabIndex={-1}>
        {wording.listTitle}
      </h1>
      {read.status === "loading" && <p className="page-text field-screen__empty">{missionTexts.loading}</p>}
      {read.status === "ready" && read.fromCache && <p className="notice">{offlineSinceText(read.fetchedAt, zone)}</p>}
      {waiting > 0 && <p className="notice field-screen__waiting">{fieldTexts.waiting(waiting)}</p>}
      {read.status === "failed" && (
        <p className="notice notice--warning" role="alert">
          {read.message}
        </p>
      )}
      {read.status === "ready" && read.warning && (
        <p className="notice notice--warning" role="alert">
          {read.warning}
        </p>
      )}
      {read.status === "ready" &&
        (missions.length === 0 ? (
          <p className="page-text field-screen__empty">{wording.noneForFieldWorker}</p>
        ) : (
          <ul className="field-rows">
            {missions.map((mission) => (
              <li key={mission.id}>
                <button
                  type="button"
                  className="field-row"
                  onClick={() => frame.navigate(view("terrain-mission", { me: params.me, id: mission.id }))}
                >
                  <span className="field-row__title">{mission.title}</span>
                  {mission.place && <span className="field-row__line">{firstLine(mission.place)}</span>}
                  <span className="field-row__line field-row__when">{fieldSchedule(mission, zone)}</span>
                </button>
              </li>
            ))}
          </ul>
        ))}
      <div className="button-row">
        <button type="button" className="button field-screen__sign-out" onClick={() => void frame.signOut()}>
          {fieldTexts.signOut}
        </button>
      </div>
    </section>
  );
}
