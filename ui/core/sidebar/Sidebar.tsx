// The sidebar of the desktop layout: the logo, the company's name, the
// button opening the palette, the main navigation in its three groups, the
// offline note and the account's footer.

import { useFrame } from "../frame/frame-context";
import { ProductMark } from "../frame/ProductMark";
import type { ViewName } from "../frame/views";
import { EntryIcon, SearchIcon } from "./EntryIcon";
import {
  activeEntry,
  type EntryClues,
  type EntryGroup,
  NAVIGATION_GROUPS,
  type NavigationEntry,
  navigationEntries,
} from "./sidebar-entries";
import { sidebarTexts as t } from "./sidebar-texts";
import "./sidebar.css";

export interface SidebarProps {
  readonly viewName: ViewName;
  /** "⌘K" or "Ctrl K". */
  readonly shortcut: string;
  readonly onSearch: () => void;
  readonly onChoose: (entry: NavigationEntry) => void;
}

export function useEntryClues(): EntryClues {
  const frame = useFrame();
  return {
    tradePack: frame.tradePack,
    profile: frame.profile,
    micro: frame.micro !== null,
    einvoiceConnected: frame.einvoiceConnected,
    canDownload: frame.canDownload,
  };
}

export function Sidebar({ viewName, shortcut, onSearch, onChoose }: SidebarProps) {
  const frame = useFrame();
  const entries = navigationEntries(useEntryClues(), frame.offline);
  const current = activeEntry(viewName);
  const company = frame.profile?.organization.name ?? "";

  const list = (group: EntryGroup, label?: string) => (
    <ul className="sidebar__list" aria-label={label}>
      {entries
        .filter((entry) => entry.group === group)
        .map((entry) => (
          <li key={entry.id}>
            <button
              type="button"
              className="sidebar__entry"
              disabled={!entry.enabled}
              aria-current={entry.id === current ? "page" : undefined}
              onClick={() => onChoose(entry)}
            >
              <EntryIcon id={entry.id} />
              <span className="sidebar__label">{entry.label}</span>
            </button>
          </li>
        ))}
    </ul>
  );

  return (
    <aside className="sidebar">
      <div className="sidebar__brand">
        <ProductMark className="sidebar__mark" />
        <span className="sidebar__word">Ardoxa</span>
      </div>
      <p className="sidebar__company" title={company}>
        {company}
      </p>
      <button type="button" className="sidebar__search" aria-label={t.searchName(shortcut)} onClick={onSearch}>
        <SearchIcon />
        <span className="sidebar__label">{t.search}</span>
        <kbd className="sidebar__shortcut">{shortcut}</kbd>
      </button>
      <nav className="sidebar__nav" aria-label={t.navigation}>
        {NAVIGATION_GROUPS.map((group) => (
          <div key={group} className="sidebar__group">
            <h2 className="sidebar__group-title">{group}</h2>
            {list(group)}
          </div>
        ))}
      </nav>
      {frame.offline && <p className="sidebar__offline">{t.offline}</p>}
      <div className="sidebar__footer">{list("Compte", t.account)}</div>
    </aside>
  );
}
