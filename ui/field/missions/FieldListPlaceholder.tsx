// The field user's mission list until its own screen exists: the list
// title under the user's name, and sign-out.

import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { missionWording } from "../../rules/trade-packs/mission-wording";

export function FieldListPlaceholder({ params }: ScreenProps<"terrain">) {
  const frame = useFrame();
  return (
    <section className="field-placeholder">
      <p className="page-subtitle">{params.me.user.displayName}</p>
      <h1 className="page-title">{missionWording(frame.tradePack).listTitle}</h1>
      <div className="home-exits">
        <button type="button" className="link-button" onClick={() => void frame.signOut()}>
          Me déconnecter
        </button>
      </div>
    </section>
  );
}
