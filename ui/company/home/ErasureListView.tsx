// "Ce qui sera effacé" (`a-effacer`): every line of the notices of files due
// for erasure, each opening its folder, its document or its job.

import { useEffect, useState } from "react";
import { errorMessage } from "../../core/api";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { useFrame } from "../../core/frame/frame-context";
import { view } from "../../core/frame/views";
import { ViewTitle } from "../ViewTitle";
import {
  type ConservationNotice,
  closingSentence,
  describeLine,
  erasureDate,
  type NoticeLine,
  readNotices,
} from "./conservation";
import { homeTexts } from "./home-texts";
import "./home.css";

const t = homeTexts.erasure;

type Loaded = { readonly notices: readonly ConservationNotice[] } | { readonly failure: string } | null;

export function ErasureListView() {
  const frame = useFrame();
  const { client, refreshKey, tradePack } = frame;
  const [loaded, setLoaded] = useState<Loaded>(null);

  // biome-ignore lint/correctness/useExhaustiveDependencies: the list is read again when the refresh counter changes
  useEffect(() => {
    let current = true;
    client
      .conservation()
      .then((answer) => {
        if (current) setLoaded({ notices: readNotices(answer) });
      })
      .catch((failure: unknown) => {
        if (current) setLoaded({ failure: errorMessage(failure, "general") });
      });
    return () => {
      current = false;
    };
  }, [client, refreshKey]);

  const open = (line: NoticeLine) => {
    if (line.kind === "DOSSIER") frame.navigate(view("dossier", { id: line.id }));
    else if (line.kind === "DOCUMENT") frame.navigate(view("document", { id: line.id }));
    else frame.navigate(view("mission", { id: line.id }));
  };

  const notices = loaded && "notices" in loaded ? loaded.notices.filter((notice) => notice.lines.length > 0) : [];
  return (
    <section className="erasure">
      <ViewTitle>{t.title}</ViewTitle>
      {loaded === null && (
        <p className="page-text" aria-busy="true">
          {homeTexts.loading}
        </p>
      )}
      {loaded && "failure" in loaded && (
        <p className="notice notice--warning" role="alert">
          {loaded.failure}
        </p>
      )}
      {loaded && "notices" in loaded && notices.length === 0 && <p className="page-text">{t.nothing}</p>}
      {notices.length > 0 && (
        <>
          <p className="page-text">{t.intro}</p>
          <ul className="plain-list erasure__lines">
            {notices.flatMap((notice) =>
              notice.lines.map((line) => (
                <li key={`${notice.id}:${line.kind}:${line.id}`}>
                  <button type="button" className="row-button erasure__line" onClick={() => open(line)}>
                    <span className="erasure__what">{describeLine(line, tradePack).text}</span>
                    <span className="erasure__when">{t.on(erasureDate(notice.purgeOn))}</span>
                  </button>
                </li>
              )),
            )}
          </ul>
          <p className="page-text">{closingSentence(notices, tradePack)}</p>
        </>
      )}
      <div className="button-row">
        <BackHomeButton label={homeTexts.back} />
      </div>
    </section>
  );
}
