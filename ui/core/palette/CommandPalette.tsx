// The command palette: one field that filters the screens and creations
// ("Aller à") and, online, searches the service for clients, numbers and
// amounts. Keyboard first: arrows move the selection, Enter opens it, Tab
// is held, Escape closes; focus stays in the palette and goes back where it
// was when it closes.

import { type KeyboardEvent, useEffect, useId, useMemo, useRef, useState } from "react";
import { isSearchQuery } from "../../rules/search/search-query";
import type { PaletteEntry } from "../frame/domain";
import { type FrameServices, useFrame } from "../frame/frame-context";
import { view } from "../frame/views";
import { openSearchResult } from "../search/open-search-result";
import { type SearchGroupKey, type SearchItem, searchGroupTitle, searchItemDetail } from "../search/search-results";
import { useDebouncedSearch } from "../search/use-debounced-search";
import { chooseEntry, type EntryClues, type EntryId, navigationEntries } from "../sidebar/sidebar-entries";
import { filterActions, type PaletteAction } from "./palette-filter";
import { paletteStatus } from "./palette-status";
import "./palette.css";

export const paletteTexts = {
  name: "Rechercher ou aller à",
  placeholder: "Un écran, un client, un numéro, un montant…",
  actions: "Aller à",
  allResults: "Voir tous les résultats",
} as const;

/** Items shown per result group. */
export const PALETTE_GROUP_ITEMS = 5;

interface ActionRow extends PaletteAction {
  readonly run: (frame: FrameServices) => void;
}

type Row =
  | { readonly kind: "action"; readonly action: ActionRow }
  | { readonly kind: "item"; readonly key: SearchGroupKey; readonly item: SearchItem }
  | { readonly kind: "all" };

/** The creations the domains give, then the sidebar's entries, each with its own `enabled`. */
export function paletteActions(entries: readonly PaletteEntry[], clues: EntryClues, offline: boolean): ActionRow[] {
  const creations = entries.map<ActionRow>((entry) => ({
    id: entry.id,
    label: typeof entry.label === "string" ? entry.label : entry.label(clues),
    enabled: !offline || entry.offline === true,
    run: (frame) => {
      frame.clearReturns();
      void entry.open(frame);
    },
  }));
  const screens = navigationEntries(clues, offline).map<ActionRow>((entry) => ({
    id: entry.id,
    label: entry.label,
    enabled: entry.enabled,
    run: (frame) => chooseEntry(entry.id as EntryId, frame),
  }));
  return [...creations, ...screens];
}

export interface CommandPaletteProps {
  readonly entries: readonly PaletteEntry[];
  readonly clues: EntryClues;
  readonly onClose: () => void;
}

const searchCall = (frame: FrameServices) => (text: string, signal: AbortSignal) => frame.client.search(text, signal);

export function CommandPalette({ entries, clues, onClose }: CommandPaletteProps) {
  const frame = useFrame();
  const baseId = useId();
  const dialog = useRef<HTMLDivElement>(null);
  const input = useRef<HTMLInputElement>(null);
  const [text, setText] = useState("");
  const [selected, setSelected] = useState(0);

  const offline = frame.offline;
  const actions = useMemo(
    () => filterActions(paletteActions(entries, clues, offline), text),
    [entries, clues, offline, text],
  );
  const searchable = !offline && isSearchQuery(text);
  const run = useDebouncedSearch(searchCall(frame), text, !offline);
  const groups = run.status === "done" ? run.groups : [];

  const rows: Row[] = [
    ...actions.map((action) => ({ kind: "action" as const, action })),
    ...groups.flatMap((group) =>
      group.items.slice(0, PALETTE_GROUP_ITEMS).map((item) => ({ kind: "item" as const, key: group.key, item })),
    ),
    ...(groups.length > 0 ? [{ kind: "all" as const }] : []),
  ];
  const status = paletteStatus({ offline, text, searchable, run, actionsMatch: actions.length > 0 });

  // The first row is selected whenever the text, the results or the actions change. A search
  // that ends without results changes no row: the selection the arrows moved stays.
  const results = run.status === "done" && run.groups.length > 0 ? run.groups : null;
  // biome-ignore lint/correctness/useExhaustiveDependencies: the selection follows these changes only
  useEffect(() => setSelected(0), [text, results, actions.length, clues.tradePack, offline]);

  // Focus moves into the palette, stays there, and goes back where it was on close.
  useEffect(() => {
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    input.current?.focus();
    const keepInside = (event: FocusEvent) => {
      if (event.target instanceof Node && !dialog.current?.contains(event.target)) input.current?.focus();
    };
    document.addEventListener("focusin", keepInside);
    return () => {
      document.removeEventListener("focusin", keepInside);
      previous?.focus();
    };
  }, []);

  const rowId = (index: number) => `${baseId}-row-${index}`;
  const current = Math.min(selected, Math.max(rows.length - 1, 0));

  useEffect(() => {
    document.getElementById(rowId(current))?.scrollIntoView?.({ block: "nearest" });
  });

  const activate = (row: Row | undefined) => {
    if (!row) return;
    onClose();
    if (row.kind === "action") {
      row.action.run(frame);
      return;
    }
    frame.clearReturns();
    if (row.kind === "item") void openSearchResult(frame, text, row.key, row.item);
    else frame.navigate(view("recherche", { q: text }));
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    switch (event.key) {
      case "ArrowDown":
        event.preventDefault();
        setSelected(Math.min(current + 1, rows.length - 1));
        return;
      case "ArrowUp":
        event.preventDefault();
        setSelected(Math.max(current - 1, 0));
        return;
      case "Enter":
        event.preventDefault();
        activate(rows[current]);
        return;
      case "Tab":
        event.preventDefault();
        return;
      case "Escape":
        event.preventDefault();
        onClose();
    }
  };

  let index = -1;
  const option = (row: Row, title: string, detail?: string) => {
    index += 1;
    const at = index;
    return (
      // biome-ignore lint/a11y/useKeyWithClickEvents: the keyboard acts through the field (arrows and Enter)
      <div
        key={rowId(at)}
        id={rowId(at)}
        role="option"
        tabIndex={-1}
        aria-selected={at === current}
        className={at === current ? "palette__row palette__row--selected" : "palette__row"}
        onMouseMove={() => {
          if (at !== current) setSelected(at);
        }}
        onMouseDown={(event) => event.preventDefault()}
        onClick={() => activate(row)}
      >
        <span className="palette__title">{title}</span>
        {detail ? <span className="palette__detail">{detail}</span> : null}
      </div>
    );
  };

  const actionRows = rows.filter((row): row is Extract<Row, { kind: "action" }> => row.kind === "action");
  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: a press on the backdrop closes the palette; Escape does too
    <div
      className="palette-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={dialog}
        className="palette"
        role="dialog"
        aria-modal="true"
        aria-label={paletteTexts.name}
        onKeyDown={onKeyDown}
      >
        <input
          ref={input}
          className="palette__input"
          type="text"
          role="combobox"
          aria-label={paletteTexts.name}
          aria-expanded={rows.length > 0}
          aria-controls={`${baseId}-list`}
          aria-activedescendant={rows.length > 0 ? rowId(current) : undefined}
          aria-autocomplete="list"
          autoComplete="off"
          spellCheck={false}
          placeholder={paletteTexts.placeholder}
          value={text}
          onChange={(event) => setText(event.target.value)}
        />
        <div id={`${baseId}-list`} className="palette__list" role="listbox" aria-label={paletteTexts.name}>
          {actionRows.length > 0 && (
            // biome-ignore lint/a11y/useSemanticElements: a group of options inside a listbox
            <div role="group" aria-labelledby={`${baseId}-actions`}>
              <div id={`${baseId}-actions`} className="palette__heading" role="presentation">
                {paletteTexts.actions}
              </div>
              {actionRows.map((row) => option(row, row.action.label))}
            </div>
          )}
          {groups.map((group) => (
            // biome-ignore lint/a11y/useSemanticElements: a group of options inside a listbox
            <div key={group.key} role="group" aria-labelledby={`${baseId}-${group.key}`}>
              <div id={`${baseId}-${group.key}`} className="palette__heading" role="presentation">
                {searchGroupTitle(group.key, frame.tradePack)}
              </div>
              {group.items
                .slice(0, PALETTE_GROUP_ITEMS)
                .map((item) =>
                  option({ kind: "item", key: group.key, item }, item.label, searchItemDetail(group.key, item)),
                )}
            </div>
          ))}
          {groups.length > 0 && option({ kind: "all" }, paletteTexts.allResults)}
        </div>
        <p className="palette__status" role="status">
          {status}
        </p>
      </div>
    </div>
  );
}
