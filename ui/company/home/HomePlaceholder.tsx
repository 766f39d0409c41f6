// The home until its own screen exists: the greeting and the home's ways to
// the team, the catalogue, the accountant export, the settings, feedback and
// sign-out.

import { useFrame, useLayoutMode } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";

export function HomePlaceholder({ params }: ScreenProps<"accueil">) {
  const frame = useFrame();
  const mode = useLayoutMode();
  const me = params.me;
  const offline = params.offlineSince != null;
  return (
    <section className="home-placeholder">
      <h1 className="page-title">Bonjour {me.user.displayName}</h1>
      {mode !== "shell" && <p className="page-subtitle">{me.organization.name}</p>}
      {offline && <p className="notice">Il faut du réseau pour les autres écrans.</p>}
      <div className="home-exits">
        {!offline && (
          <>
            <button type="button" className="link-button" onClick={() => frame.navigate(view("equipe", { me }))}>
              Mon équipe
            </button>
            <button type="button" className="link-button" onClick={() => frame.navigate(view("catalogue"))}>
              Mon catalogue
            </button>
            {frame.canDownload && (
              <button
                type="button"
                className="link-button"
                onClick={() => frame.navigate(view("comptable", { company: me.organization.name }))}
              >
                Pour mon comptable
              </button>
            )}
            <button type="button" className="link-button" onClick={() => frame.navigate(view("reglages"))}>
              Réglages
            </button>
            <button type="button" className="link-button" onClick={frame.openFeedback}>
              Faire un retour
            </button>
          </>
        )}
        <button type="button" className="link-button" onClick={() => void frame.signOut()}>
          Me déconnecter
        </button>
      </div>
    </section>
  );
}
