// The home until its own screen exists: the greeting, the search field, the
// clients and the new client; without the sidebar, the home's ways to the
// catalogue, the team, the accountant export, the settings, feedback and sign-out too.

import { type FormEvent, useId, useState } from "react";
import { useFrame, useLayoutMode } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import "./home-placeholder.css";

const texts = {
  search: "Chercher",
  searchPlaceholder: "Client, numéro ou montant",
  clients: "Mes clients",
  quotes: "Mes devis",
  newClient: "Nouveau client",
  offline: "Il faut du réseau pour les autres écrans.",
} as const;

function HomeSearch() {
  const frame = useFrame();
  const id = useId();
  const [text, setText] = useState("");
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (text.trim() !== "") frame.navigate(view("recherche", { q: text }));
  };
  return (
    <form className="home-search field" noValidate onSubmit={submit}>
      <label className="field__label" htmlFor={id}>
        {texts.search}
      </label>
      <span className="home-search__row">
        <input
          id={id}
          className="field__input"
          type="search"
          autoComplete="off"
          placeholder={texts.searchPlaceholder}
          value={text}
          onChange={(event) => setText(event.target.value)}
        />
        <button type="submit" className="button">
          {texts.search}
        </button>
      </span>
    </form>
  );
}

export function HomePlaceholder({ params }: ScreenProps<"accueil">) {
  const frame = useFrame();
  const shell = useLayoutMode() === "shell";
  const me = params.me;
  // Shown from the cache, or the device went offline since.
  const offline = params.offlineSince != null || frame.offline;
  return (
    <section className="home-placeholder">
      <h1 className="page-title">Bonjour {me.user.displayName}</h1>
      {!shell && <p className="page-subtitle">{me.organization.name}</p>}
      {offline && !shell && <p className="notice">{texts.offline}</p>}
      {!offline && <HomeSearch />}
      <div className="home-exits">
        {!offline && (
          <>
            <button
              type="button"
              className="button button--primary"
              onClick={() => frame.navigate(view("client-nouveau"))}
            >
              {texts.newClient}
            </button>
            {!shell && (
              <>
                <button type="button" className="link-button" onClick={() => frame.navigate(view("clients"))}>
                  {texts.clients}
                </button>
                <button type="button" className="link-button" onClick={() => frame.navigate(view("catalogue"))}>
                  Mon catalogue
                </button>
                <button type="button" className="link-button" onClick={() => frame.navigate(view("equipe", { me }))}>
                  Mon équipe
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
          </>
        )}
        {/* Quotes stay reachable offline: drafts are written on the device. */}
        <button type="button" className="link-button" onClick={() => frame.navigate(view("devis"))}>
          {texts.quotes}
        </button>
        {!shell && (
          <button type="button" className="link-button" onClick={() => void frame.signOut()}>
            Me déconnecter
          </button>
        )}
      </div>
    </section>
  );
}
