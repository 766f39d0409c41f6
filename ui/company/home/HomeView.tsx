// The home (`accueil`): the greeting, the summary line and the first points
// of the day (or, with the sidebar, the note that they are hidden, or the calm
// summary), and, without the sidebar, the ways to the main screens. Offline,
// it says since when its information dates and shows no points.

import { useEffect, useRef } from "react";
import { useFrame, useLayoutMode, useTimeZone } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { instantTime } from "../../rules/dates/instant-texts";
import { ViewTitle } from "../ViewTitle";
import { CalmSummary } from "./CalmSummary";
import { HomeExits } from "./HomeExits";
import { homePoints, pointsInput } from "./home-points";
import { homeTexts as t } from "./home-texts";
import { morePointsText, POINTS_ON_HOME } from "./merge-cards";
import { PointList } from "./PointCardView";
import "./home.css";

/** Coming back online with the online home shown: its data is read again. */
function useRefreshWhenBackOnline(offline: boolean, fromCache: boolean): void {
  const frame = useFrame();
  const wasOffline = useRef(offline);
  useEffect(() => {
    if (wasOffline.current && !offline && !fromCache) void frame.refreshHome();
    wasOffline.current = offline;
  }, [offline, fromCache, frame]);
}

export function HomeView({ params }: ScreenProps<"accueil">) {
  const frame = useFrame();
  const mode = useLayoutMode();
  const zone = useTimeZone();
  const { me } = params;
  const fromCache = params.offlineSince != null;
  const offline = frame.offline || fromCache;
  useRefreshWhenBackOnline(frame.offline, fromCache);

  const input = pointsInput(params);
  const { home } = input;
  const pack = frame.tradePack ?? me.organization.tradePack ?? null;
  const { points, anyCard, summary } = homePoints(input, pack);
  const clues = {
    me,
    refused: input.refused,
    missingEmail: input.missingEmail,
  };
  const since = params.offlineSince ?? home?.serverNow ?? Date.now();
  const more = morePointsText(points.length);
  const shell = mode === "shell";

  return (
    <section className="home">
      <ViewTitle>{t.hello(me.user.displayName)}</ViewTitle>
      {!shell && <p className="page-subtitle">{me.organization.name}</p>}
      {offline ? (
        <p className="notice home__offline">{t.offline(instantTime(new Date(since), zone))}</p>
      ) : (
        <>
          {summary && <p className="home__summary">{summary}</p>}
          {shell && home && anyCard && points.length === 0 && (
            <div className="home__hidden">
              <p>{t.allHidden}</p>
              <button
                type="button"
                className="button"
                onClick={() => frame.navigate(view("mes-points", { from: view("accueil", params) }))}
              >
                {t.seeAllPoints}
              </button>
            </div>
          )}
          {shell && !anyCard && (
            <CalmSummary
              newRequests={home ? home.newRequestIds.length : (params.newRequests ?? 0)}
              invoiceToTakeUp={Boolean(input.refused) || Boolean(input.missingEmail)}
              toApprove={params.actionsToApprove ?? 0}
            />
          )}
          <PointList
            points={points.slice(0, POINTS_ON_HOME)}
            canHide={home !== null}
            clues={clues}
            budget={params.budget}
          />
          {more && (
            <button
              type="button"
              className="link-button home__more"
              onClick={() => frame.navigate(view("mes-points", { from: view("accueil", params) }))}
            >
              {more}
            </button>
          )}
        </>
      )}
      {!shell && <HomeExits me={me} offline={offline} pack={pack} />}
    </section>
  );
}
