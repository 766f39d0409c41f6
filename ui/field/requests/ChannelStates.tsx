// The states above the request link and the inbound address: reading, a
// failed read, offline, the outcome of the last change, and a company for
// which the feature is not open.
import { requestTexts as t } from "./request-texts";

export type ChannelLoad<R> =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly message: string }
  | { readonly status: "ready"; readonly record: R };

export type ChannelNotice = { readonly text: string; readonly tone: "ok" | "warning" };

export function ChannelStates({
  load,
  offline,
  notice,
  available,
}: {
  readonly load: ChannelLoad<unknown>;
  readonly offline: boolean;
  readonly notice: ChannelNotice | null;
  /** False once read for a company without the feature; null before. */
  readonly available: boolean | null;
}) {
  return (
    <>
      {load.status === "loading" && <p className="page-text">{t.loading}</p>}
      {load.status === "failed" && (
        <p className="notice notice--warning" role="alert">
          {load.message}
        </p>
      )}
      {offline && <p className="notice">{t.offline}</p>}
      {notice && (
        <p className={`notice notice--${notice.tone}`} role={notice.tone === "warning" ? "alert" : "status"}>
          {notice.text}
        </p>
      )}
      {available === false && <p className="page-text">{t.notAvailable}</p>}
    </>
  );
}
