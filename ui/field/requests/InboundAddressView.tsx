// "Mon adresse de transfert": the address the owner forwards customers'
// e-mails to, and who may forward them.

import { type FormEvent, useEffect, useId, useState } from "react";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { ChangeQuestion } from "./ChangeQuestion";
import { type ChannelLoad, type ChannelNotice, ChannelStates } from "./ChannelStates";
import { copyText } from "./copy-text";
import { requestError } from "./request-messages";
import { type InboundRecord, readInbound } from "./request-records";
import { cleanSenders } from "./request-rules";
import { requestTexts as t } from "./request-texts";
import "./requests.css";

type Load = ChannelLoad<InboundRecord>;
type Notice = ChannelNotice;

const fieldsOf = (record: InboundRecord) => [0, 1, 2].map((i) => record.senders[i] ?? "");

export function InboundAddressView(_: ScreenProps<"adresse-transfert">) {
  const frame = useFrame();
  const id = useId();
  const [load, setLoad] = useState<Load>({ status: "loading" });
  const [senders, setSenders] = useState(["", "", ""]);
  const [asking, setAsking] = useState<"renew" | "revoke" | null>(null);
  const [busy, setBusy] = useState(false);
  const [notice, setNotice] = useState<Notice | null>(null);

  useEffect(() => {
    let shown = true;
    frame.client.inboundAddress().then(
      (answer) => {
        if (!shown) return;
        const record = readInbound(answer);
        setLoad({ status: "ready", record });
        setSenders(fieldsOf(record));
      },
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
        const record = readInbound(answer);
        setLoad({ status: "ready", record });
        setSenders(fieldsOf(record));
        setNotice({ text: done, tone: "ok" });
        setAsking(null);
        setBusy(false);
      },
      (failure: unknown) => {
        setNotice({ text: requestError(failure), tone: "warning" });
        setAsking(null);
        setBusy(false);
      },
    );
  };
  const saveSenders = (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    const cleaned = cleanSenders(senders);
    if ("error" in cleaned) {
      setNotice({ text: cleaned.error, tone: "warning" });
      return;
    }
    change(() => frame.client.setInboundSenders({ senders: cleaned.senders }), t.sendersSaved);
  };

  const record = load.status === "ready" ? load.record : null;
  return (
    <section aria-busy={load.status === "loading" || busy}>
      <h1 className="page-title" tabIndex={-1}>
        {t.myAddress}
      </h1>
      <p className="page-text">{t.addressIntro}</p>
      <ChannelStates load={load} offline={frame.offline} notice={notice} available={record ? record.available : null} />
      {record?.address && (
        <>
          <p className="page-text">
            <span className="visually-hidden">{t.yourAddress} : </span>
            <strong>{record.address}</strong>
          </p>
          {asking === null && (
            <div className="button-row">
              <button
                type="button"
                className="button"
                onClick={() => {
                  const address = record.address ?? "";
                  void copyText(address, t.addressCopied).then((text) => setNotice({ text, tone: "ok" }));
                }}
              >
                {t.copyAddress}
              </button>
            </div>
          )}
          <ol className="plain-list">
            {t.addressSteps.map((step) => (
              <li key={step}>{step}</li>
            ))}
          </ol>
          <p className="page-text">{t.addressLimits}</p>
        </>
      )}
      {record?.available && (
        <form noValidate className="form" onSubmit={saveSenders} aria-labelledby={`${id}-senders`}>
          <h2 id={`${id}-senders`} className="page-subtitle">
            {t.sendersTitle}
          </h2>
          <p className="field__help">{t.sendersHint}</p>
          {senders.map((value, index) => (
            // biome-ignore lint/suspicious/noArrayIndexKey: three fixed fields
            <div className="field" key={index}>
              <label className="field__label" htmlFor={`${id}-sender-${index}`}>
                {t.sender(index + 1)}
              </label>
              <input
                id={`${id}-sender-${index}`}
                className="field__input"
                type="email"
                maxLength={254}
                value={value}
                onChange={(event) => setSenders(senders.map((s, i) => (i === index ? event.target.value : s)))}
              />
            </div>
          ))}
          <div className="button-row">
            <button type="submit" className="button" disabled={busy}>
              {t.saveSenders}
            </button>
          </div>
        </form>
      )}
      {record?.available && asking !== null && (
        <ChangeQuestion
          question={asking === "renew" ? t.newAddressQuestion : t.cutAddressQuestion}
          yes={asking === "renew" ? t.newAddressYes : t.cutAddressYes}
          danger={asking !== "renew"}
          busy={busy}
          cancel={t.cancel}
          onYes={() =>
            asking === "renew"
              ? change(() => frame.client.renewInboundAddress(), t.newAddressDone)
              : change(() => frame.client.revokeInboundAddress(), t.cutAddressDone)
          }
          onCancel={() => setAsking(null)}
        />
      )}
      <div className="button-row">
        {record?.available && !record.address && (
          <button
            type="button"
            className="button button--primary"
            disabled={busy}
            onClick={() => change(() => frame.client.renewInboundAddress(), t.addressReady)}
          >
            {t.createAddress}
          </button>
        )}
        {record?.available && record.address && asking === null && (
          <>
            <button type="button" className="button" disabled={busy} onClick={() => setAsking("renew")}>
              {t.newAddress}
            </button>
            <button type="button" className="button" disabled={busy} onClick={() => setAsking("revoke")}>
              {t.cutAddress}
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
