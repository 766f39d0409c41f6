// "Mon lien de demande": the page customers describe their needs on, its
// link to share, renew or cut.

import { useEffect, useState } from "react";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { ChangeQuestion } from "./ChangeQuestion";
import { type ChannelLoad, type ChannelNotice, ChannelStates } from "./ChannelStates";
import { copyText } from "./copy-text";
import { failureCode, requestError } from "./request-messages";
import { type LinkRecord, readLink } from "./request-records";
import { requestTexts as t } from "./request-texts";
import "./requests.css";

type Load = ChannelLoad<LinkRecord>;
type Notice = ChannelNotice;

export function RequestLinkView(_: ScreenProps<"lien-demande">) {
  const frame = useFrame();
  const [load, setLoad] = useState<Load>({ status: "loading" });
  const [asking, setAsking] = useState<"renew" | "revoke" | null>(null);
  const [busy, setBusy] = useState(false);
  const [notice, setNotice] = useState<Notice | null>(null);
  const [identityMissing, setIdentityMissing] = useState(false);

  useEffect(() => {
    let shown = true;
    frame.client.requestLink().then(
      (answer) => shown && setLoad({ status: "ready", record: readLink(answer) }),
      (failure: unknown) => shown && setLoad({ status: "failed", message: requestError(failure) }),
    );
    return () => {
      shown = false;
    };
  }, [frame.client]);

  const change = (work: () => Promise<unknown>, done: string) => {
    setBusy(true);
    setNotice(null);
    work().then(
      (answer) => {
        setLoad({ status: "ready", record: readLink(answer) });
        setNotice({ text: done, tone: "ok" });
        setIdentityMissing(false);
        setAsking(null);
        setBusy(false);
      },
      (failure: unknown) => {
        setIdentityMissing(failureCode(failure) === "IDENTITE_MANQUANTE");
        setNotice({ text: requestError(failure), tone: "warning" });
        setAsking(null);
        setBusy(false);
      },
    );
  };
  const completeCompany = () => {
    if (!frame.profile) return;
    // biome-ignore lint/suspicious/noThenProperty: the onboarding view's own parameter, where it returns
    frame.navigate(view("parcours", { me: frame.profile, only: "IDENTITY", then: "lien-demande" }));
  };

  const record = load.status === "ready" ? load.record : null;
  const shownUrl = record?.available && record.active ? record.url : null;
  return (
    <section aria-busy={load.status === "loading" || busy}>
      <h1 className="page-title" tabIndex={-1}>
        {t.myLink}
      </h1>
      <p className="page-text">{t.linkIntro}</p>
      <ChannelStates load={load} offline={frame.offline} notice={notice} available={record ? record.available : null} />
      {shownUrl && (
        <p className="page-text">
          <span className="visually-hidden">{t.yourLink} : </span>
          <strong>{shownUrl}</strong>
        </p>
      )}
      {record?.available && <p className="page-text">{t.linkHint}</p>}
      {record?.available && asking !== null && (
        <ChangeQuestion
          question={asking === "renew" ? t.newLinkQuestion : t.cutLinkQuestion}
          yes={asking === "renew" ? t.newLinkYes : t.cutLinkYes}
          danger={asking !== "renew"}
          busy={busy}
          cancel={t.cancel}
          onYes={() =>
            asking === "renew"
              ? change(() => frame.client.renewRequestLink(), t.newLinkDone)
              : change(() => frame.client.revokeRequestLink(), t.cutLinkDone)
          }
          onCancel={() => setAsking(null)}
        />
      )}
      <div className="button-row">
        {identityMissing && (
          <button type="button" className="button button--primary" onClick={completeCompany}>
            {t.completeCompany}
          </button>
        )}
        {record?.available && !record.active && !identityMissing && (
          <button
            type="button"
            className="button button--primary"
            disabled={busy}
            onClick={() => change(() => frame.client.renewRequestLink(), t.linkReady)}
          >
            {t.activateLink}
          </button>
        )}
        {record?.available && record.active && asking === null && (
          <>
            {!identityMissing && (
              <button
                type="button"
                className="button"
                onClick={() => {
                  const url = record.url ?? "";
                  void copyText(url, t.linkCopied).then((text) => setNotice({ text, tone: "ok" }));
                }}
              >
                {t.copyLink}
              </button>
            )}
            <button type="button" className="button" disabled={busy} onClick={() => setAsking("renew")}>
              {t.newLink}
            </button>
            <button type="button" className="button" disabled={busy} onClick={() => setAsking("revoke")}>
              {t.cutLink}
            </button>
          </>
        )}
        <button type="button" className="button" onClick={() => frame.goBack("demandes")}>
          {t.back}
        </button>
      </div>
    </section>
  );
}
