// The small line icons of the sidebar's entries.

import type { EntryId } from "./sidebar-entries";

const PATHS: Readonly<Record<EntryId, readonly string[]>> = {
  accueil: ["M3 10.5 12 3l9 7.5", "M5 9.5V21h14V9.5", "M10 21v-6h4v6"],
  demandes: ["M4 5h16v11H8l-4 4z", "M8 9h8", "M8 12h5"],
  planning: ["M4 6h16v14H4z", "M4 10h16", "M8 3v4", "M16 3v4"],
  missions: ["M14.5 6.5a4 4 0 0 0-5.2 5.2L4 17l3 3 5.3-5.3a4 4 0 0 0 5.2-5.2l-2.5 2.5-2.5-.5-.5-2.5z"],
  devis: ["M6 3h9l4 4v14H6z", "M14 3v5h5", "M9 13h7", "M9 17h5"],
  factures: ["M6 3h12v18l-3-2-3 2-3-2-3 2z", "M9 8h6", "M9 12h6"],
  clients: [
    "M9 11a4 4 0 1 0 0-8 4 4 0 0 0 0 8",
    "M2 21a7 7 0 0 1 14 0",
    "M16 3.5a4 4 0 0 1 0 7",
    "M18 14a6 6 0 0 1 4 7",
  ],
  catalogue: ["M4 7l8-4 8 4-8 4z", "M4 7v10l8 4 8-4V7", "M12 11v10"],
  chiffres: ["M4 20V10", "M10 20V4", "M16 20v-7", "M22 20H2"],
  analyse: ["M3 17l6-6 4 4 8-8", "M15 7h6v6"],
  frais: ["M3 7h18v12H3z", "M3 11h18", "M7 15h3"],
  recues: ["M4 4h16v16H4z", "M8 12l4 4 4-4", "M12 8v8"],
  banque: ["M3 10h18", "M5 10v8", "M9.5 10v8", "M14.5 10v8", "M19 10v8", "M3 21h18", "M12 3l9 5H3z"],
  dossiers: ["M3 6h6l2 2h10v11H3z"],
  signer: ["M4 20c2-4 4-4 6-1s4 3 6-1", "M14 4l4 4-8 8H6v-4z"],
  declarations: ["M7 3h10v18H7z", "M10 8h4", "M10 12h4", "M10 16h2"],
  comptable: ["M12 3v12", "M7 10l5 5 5-5", "M4 21h16"],
  equipe: [
    "M8 11a3 3 0 1 0 0-6 3 3 0 0 0 0 6",
    "M16 11a3 3 0 1 0 0-6 3 3 0 0 0 0 6",
    "M2 20a6 6 0 0 1 12 0",
    "M14 14a6 6 0 0 1 8 6",
  ],
  retour: ["M4 5h16v11H9l-5 4z", "M12 8v3", "M12 13.5v.5"],
  reglages: [
    "M12 15a3 3 0 1 0 0-6 3 3 0 0 0 0 6",
    "M19 12a7 7 0 0 0-.1-1.2l2-1.6-2-3.4-2.4 1a7 7 0 0 0-2-1.2L14 3h-4l-.5 2.6a7 7 0 0 0-2 1.2l-2.4-1-2 3.4 2 1.6a7 7 0 0 0 0 2.4l-2 1.6 2 3.4 2.4-1a7 7 0 0 0 2 1.2L10 21h4l.5-2.6a7 7 0 0 0 2-1.2l2.4 1 2-3.4-2-1.6c.1-.4.1-.8.1-1.2z",
  ],
  deconnexion: ["M10 4H5v16h5", "M15 8l4 4-4 4", "M19 12H9"],
};

export function EntryIcon({ id }: { readonly id: EntryId }) {
  return (
    <svg className="sidebar__icon" viewBox="0 0 24 24" aria-hidden="true">
      {PATHS[id].map((d) => (
        <path key={d} d={d} />
      ))}
    </svg>
  );
}

export function SearchIcon() {
  return (
    <svg className="sidebar__icon" viewBox="0 0 24 24" aria-hidden="true">
      <path d="M11 18a7 7 0 1 0 0-14 7 7 0 0 0 0 14" />
      <path d="M20 20l-4-4" />
    </svg>
  );
}
