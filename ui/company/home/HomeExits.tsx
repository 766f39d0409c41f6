// Without the sidebar, the home leads to the main screens itself, in the
// sidebar's order and to the same places. When the navigation counts as
// offline, only the screens that work offline stay enabled.

import { type FormEvent, useState } from "react";
import type { Profile } from "../../core/api";
import { useFrame } from "../../core/frame/frame-context";
import { type ViewRecord, view } from "../../core/frame/views";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import type { TradePack } from "../../rules/trade-packs/trade-packs";
import { homeTexts } from "./home-texts";

const t = homeTexts.exits;

interface Exit {
  readonly label: string;
  readonly open: () => void;
  /** Stays enabled offline. */
  readonly offline?: boolean;
}

export interface HomeExitsProps {
  readonly me: Profile;
  readonly offline: boolean;
  /** Chooses the word for missions. */
  readonly pack: TradePack | null;
}

export function HomeExits({ me, offline, pack }: HomeExitsProps) {
  const frame = useFrame();
  const [query, setQuery] = useState("");
  const go = (target: ViewRecord) => () => frame.navigate(target);
  const exits: (Exit | null)[] = [
    { label: t.team, open: go(view("equipe", { me })) },
    { label: missionWording(pack).listTitle, open: go(view("missions")), offline: true },
    { label: t.planning, open: go(view("planning")), offline: true },
    { label: t.requests, open: go(view("demandes")) },
    { label: t.quotes, open: go(view("devis")), offline: true },
    { label: t.clients, open: go(view("clients", { archived: false })) },
    { label: t.invoices, open: go(view("factures")) },
    { label: t.analytics, open: go(view("analyse")) },
    { label: t.expenses, open: go(view("frais")) },
    frame.micro ? { label: t.figures, open: go(view("recettes")) } : null,
    { label: t.received, open: go(view("recues")) },
    { label: t.bank, open: go(view("banque-dispo")) },
    { label: t.catalogue, open: go(view("catalogue")) },
    { label: t.folders, open: go(view("dossiers")) },
    { label: t.sign, open: go(view("document-signer", { id: null, base: "latest" })) },
    frame.canDownload ? { label: t.accountant, open: go(view("comptable", { company: me.organization.name })) } : null,
    { label: t.settings, open: go(view("reglages")) },
    { label: t.feedback, open: frame.openFeedback },
    { label: t.signOut, open: () => void frame.signOut(), offline: true },
  ];
  const search = (event: FormEvent) => {
    event.preventDefault();
    const q = query.trim();
    if (q) frame.navigate(view("recherche", { q }));
  };
  return (
    <nav className="home-exits" aria-label="Écrans">
      {offline && <p className="notice">{homeTexts.needsNetwork}</p>}
      <form className="home-exits__search" onSubmit={search} noValidate>
        <label className="visually-hidden" htmlFor="home-search">
          {t.search}
        </label>
        <input
          id="home-search"
          className="field__input"
          type="search"
          placeholder={t.searchPlaceholder}
          value={query}
          maxLength={80}
          disabled={offline}
          onChange={(event) => setQuery(event.target.value)}
        />
        <button type="submit" className="button" disabled={offline}>
          {t.search}
        </button>
      </form>
      <ul className="home-exits__list">
        {exits
          .filter((exit): exit is Exit => exit !== null)
          .map((exit) => (
            <li key={exit.label}>
              <button
                type="button"
                className="button home-exits__button"
                disabled={offline && !exit.offline}
                onClick={exit.open}
              >
                {exit.label}
              </button>
            </li>
          ))}
      </ul>
    </nav>
  );
}
