// One point of the day: its title (amounts in figures style), its text, its
// action, its optional link, and "Masquer jusqu'à demain" when it can be
// hidden and the home data is loaded.

import { useFrame } from "../../core/frame/frame-context";
import type { HomeTargetClues } from "../../core/frame/home-targets";
import type { CardAction } from "./home-card";
import { homeTexts as t } from "./home-texts";
import type { PointCard } from "./merge-cards";

export interface PointCardProps {
  readonly point: PointCard;
  /** The home data is loaded: points can be hidden. */
  readonly canHide: boolean;
  readonly clues: HomeTargetClues;
  /** The budget shown, for its "Compris". */
  readonly budget: unknown;
}

export function PointCardView({ point, canHide, clues, budget }: PointCardProps) {
  const frame = useFrame();
  const run = (action: CardAction) => {
    if ("dismissBudget" in action) frame.dismissBudgetCard((budget ?? {}) as { month?: unknown; state?: unknown });
    else void frame.openHomeTarget(action.target, clues);
  };
  return (
    <li className={`point point--${point.tone}`} data-family={point.family}>
      <h2 className="point__title">
        {point.title.map((segment, index) =>
          segment.amount ? (
            // biome-ignore lint/suspicious/noArrayIndexKey: the segments of one title never move
            <span key={index} className="figures">
              {segment.text}
            </span>
          ) : (
            segment.text
          ),
        )}
      </h2>
      {point.text && <p className="point__text">{point.text}</p>}
      <div className="point__actions">
        <button type="button" className="button button--primary" onClick={() => run(point.action)}>
          {point.action.label}
        </button>
        {point.link && (
          <button type="button" className="button" onClick={() => point.link && run(point.link)}>
            {point.link.label}
          </button>
        )}
        {point.hideable && canHide && (
          <button
            type="button"
            className="link-button point__hide"
            onClick={() => void frame.hideHomeCard({ family: point.family, subjects: point.subjects })}
          >
            {t.hide}
          </button>
        )}
      </div>
    </li>
  );
}

export function PointList(props: Omit<PointCardProps, "point"> & { readonly points: readonly PointCard[] }) {
  const { points, ...shared } = props;
  return (
    <ul className="points">
      {points.map((point) => (
        <PointCardView key={`${point.family}:${point.subjects.join(",")}`} point={point} {...shared} />
      ))}
    </ul>
  );
}
