// "Chercher": one field that finds clients by name and documents by number
// or amount, as the home and the palette hand it over.

import { useEffect, useId, useRef, useState } from "react";
import { errorMessage } from "../../core/api";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { type FrameServices, useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { openSearchResult } from "../../core/search/open-search-result";
import { searchGroupTitle, searchItemDetail } from "../../core/search/search-results";
import { useDebouncedSearch } from "../../core/search/use-debounced-search";
import { isSearchQuery } from "../../rules/search/search-query";
import { clientTexts as t } from "./client-texts";
import "./clients.css";

const searchCall = (frame: FrameServices) => (text: string, signal: AbortSignal) => frame.client.search(text, signal);

export function SearchView({ params }: ScreenProps<"recherche">) {
  const frame = useFrame();
  const id = useId();
  const field = useRef<HTMLInputElement>(null);
  const [text, setText] = useState(params.q ?? "");
  const run = useDebouncedSearch(searchCall(frame), text);
  const hint = text.trim() !== "" && !isSearchQuery(text);

  useEffect(() => {
    const input = field.current;
    if (!input) return;
    input.focus();
    input.setSelectionRange(input.value.length, input.value.length);
  }, []);

  return (
    <section className="client-screen search-screen" aria-busy={run.status === "running"}>
      <h1 className="page-title">{t.searchTitle}</h1>
      <form className="search-screen__form" onSubmit={(event) => event.preventDefault()} noValidate>
        <label className="field" htmlFor={`${id}-q`}>
          <span className="field__label">{t.searchLabel}</span>
          <input
            ref={field}
            id={`${id}-q`}
            className="field__input"
            type="search"
            autoComplete="off"
            spellCheck={false}
            placeholder={t.searchPlaceholder}
            value={text}
            aria-describedby={hint ? `${id}-hint` : undefined}
            onChange={(event) => setText(event.target.value)}
          />
        </label>
      </form>
      {hint && (
        <p id={`${id}-hint`} className="field__help">
          {t.searchHint}
        </p>
      )}
      <output className="search-screen__status">
        {run.status === "running" && <p className="field__help">{t.searching}</p>}
        {run.status === "done" && run.groups.length === 0 && <p className="page-text">{t.nothingFound(text.trim())}</p>}
      </output>
      {run.status === "failed" && (
        <p className="notice notice--warning" role="alert">
          {errorMessage(run.failure)}
        </p>
      )}
      {run.status === "done" &&
        run.groups.map((group) => (
          <section key={group.key} className="client-section" aria-labelledby={`${id}-${group.key}`}>
            <h2 id={`${id}-${group.key}`} className="section-title">
              {searchGroupTitle(group.key, frame.tradePack)}
            </h2>
            <ul className="client-section__lines">
              {group.items.map((item) => {
                const detail = searchItemDetail(group.key, item);
                return (
                  <li key={item.id}>
                    <button
                      type="button"
                      className="client-line"
                      onClick={() => void openSearchResult(frame, text, group.key, item)}
                    >
                      <span className="client-line__title">{item.label}</span>
                      {detail && <span className="client-line__detail figures">{detail}</span>}
                    </button>
                  </li>
                );
              })}
            </ul>
          </section>
        ))}
      <div className="button-row">
        <BackHomeButton label={t.back} />
      </div>
    </section>
  );
}
