// All the points of the day (`mes-points`), from the home it was opened from;
// the frame's refresh patches that home, and this list with it.

import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { ViewTitle } from "../ViewTitle";
import { homePoints, pointsInput } from "./home-points";
import { homeTexts as t } from "./home-texts";
import { PointList } from "./PointCardView";
import { NOTHING_TODAY } from "./summary-line";
import "./home.css";

export function PointsView({ params }: ScreenProps<"mes-points">) {
  const frame = useFrame();
  const from = params.from;
  const home = from.name === "accueil" && !frame.offline ? from.params : null;
  const input = home ? pointsInput(home) : null;
  const points =
    home && input ? homePoints(input, frame.tradePack ?? home.me.organization.tradePack ?? null).points : [];
  return (
    <section className="home">
      <ViewTitle>{t.pointsTitle}</ViewTitle>
      {home && input && points.length > 0 ? (
        <PointList
          points={points}
          canHide={input.home !== null}
          clues={{ me: home.me, refused: input.refused, missingEmail: input.missingEmail }}
          budget={home.budget}
        />
      ) : (
        <p className="page-text">{NOTHING_TODAY}</p>
      )}
      <div className="button-row">
        <button type="button" className="button" onClick={() => frame.navigate(from)}>
          {t.back}
        </button>
      </div>
    </section>
  );
}
