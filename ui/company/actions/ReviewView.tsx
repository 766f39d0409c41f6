// "Vérifier avant envoi" (`verifier`): the action read afresh, its fields by
// kind and its text as it will leave, then approve (quoting the digest that
// was read), adjust, ignore or go back. An approved action is held by the
// service; the frame's bar still offers "Annuler" for five seconds.

import { useCallback, useEffect, useState } from "react";
import { ApiError, errorMessage } from "../../core/api";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { scheduledOperations, useScheduledActions } from "../../core/scheduled";
import { slotText } from "../../rules/dates/date-texts";
import { ViewTitle } from "../ViewTitle";
import { type PreparedAction, readAction, type Slot } from "./action-record";
import { actionsTexts } from "./actions-texts";
import { canAdjust, canApprove, linkGone, reviewFields, textToSend } from "./review-fields";
import "./actions.css";

const t = actionsTexts.review;

type Call = "approve" | "next" | "reject";

/** The sentence for a failed approval; `CONTENU_MODIFIE` also reads the action again. */
function approvalFailure(failure: unknown): string {
  const code = failure instanceof ApiError ? failure.code : null;
  switch (code) {
    case "CONTENU_MODIFIE":
      return t.changed;
    case "ENVOI_INDISPONIBLE":
      return t.unavailable;
    case "DEJA_TRAITEE":
      return t.alreadyDone;
    case "CRENEAU_PRIS":
      return t.slotTaken;
    default:
      return errorMessage(failure, "general");
  }
}

function slotOf(answer: unknown): Slot | null {
  const slot = (answer as { slot?: unknown } | null)?.slot;
  if (typeof slot !== "object" || slot === null) return null;
  const { date, debut, fin } = slot as Record<string, unknown>;
  return typeof date === "string" && typeof debut === "string" && typeof fin === "string" ? (slot as Slot) : null;
}

export function ReviewView({ params }: ScreenProps<"verifier">) {
  const frame = useFrame();
  const { client } = frame;
  const { schedule } = useScheduledActions();
  const [action, setAction] = useState<PreparedAction | null>(null);
  const [loadFailure, setLoadFailure] = useState<string | null>(null);
  const [warning, setWarning] = useState<string | null>(null);
  const [running, setRunning] = useState<Call | null>(null);
  const [slotTaken, setSlotTaken] = useState(false);

  const read = useCallback(async () => {
    try {
      const fresh = readAction(await client.action(params.id));
      if (!fresh) throw new Error("not an action");
      setAction(fresh);
      setLoadFailure(null);
    } catch (failure) {
      setLoadFailure(errorMessage(failure, "general"));
    }
  }, [client, params.id]);

  useEffect(() => {
    void read();
  }, [read]);

  const approve = async (shown: PreparedAction) => {
    setRunning("approve");
    setWarning(null);
    try {
      await client.approveAction(shown.id, { payloadSha256: shown.payloadSha256 });
      schedule(scheduledOperations.preparedAction.entry({ actionId: shown.id }));
      frame.navigate(view("actions"));
      return;
    } catch (failure) {
      setWarning(approvalFailure(failure));
      const code = failure instanceof ApiError ? failure.code : null;
      if (code === "CONTENU_MODIFIE") await read();
      if (code === "CRENEAU_PRIS" && shown.kind === "REQUEST_REPLY") setSlotTaken(true);
    }
    setRunning(null);
  };

  const nextSlot = async (shown: PreparedAction) => {
    const requestId = shown.payload.requestId ?? "";
    setRunning("next");
    setWarning(null);
    const guard = frame.guard();
    try {
      const answer = await client.requestReplyNext(requestId, { actionId: shown.id });
      const slot = slotOf(answer);
      const reply = (answer as { reply?: unknown } | null)?.reply ?? answer;
      guard.go(
        view("reponse-demande", {
          id: requestId,
          initial: reply,
          notice: slot ? t.newSlot(slotText(slot.date, slot.debut, slot.fin, slot.jours)) : t.noSlotLeft,
        }),
      );
    } catch (failure) {
      setWarning(errorMessage(failure, "general"));
      setRunning(null);
    }
  };

  const reject = async (shown: PreparedAction) => {
    setRunning("reject");
    setWarning(null);
    try {
      await client.rejectAction(shown.id);
      frame.navigate(view("actions"));
    } catch (failure) {
      setWarning(errorMessage(failure, "general"));
      setRunning(null);
    }
  };

  const back = (
    <button type="button" className="button" onClick={() => frame.navigate(view("actions"))}>
      {t.back}
    </button>
  );

  if (!action) {
    return (
      <section className="review">
        <ViewTitle>{t.title}</ViewTitle>
        {loadFailure ? (
          <p className="notice notice--warning" role="alert">
            {loadFailure}
          </p>
        ) : (
          <p className="page-text" aria-busy="true">
            {actionsTexts.loading}
          </p>
        )}
        <div className="button-row">{back}</div>
      </section>
    );
  }

  const busy = running !== null;
  return (
    <section className="review">
      <ViewTitle>{t.title}</ViewTitle>
      <dl className="review__fields">
        {reviewFields(action).map((field) => (
          <div key={field.label} className="review__field">
            <dt>{field.label}</dt>
            <dd className={field.amount ? "figures" : undefined}>{field.value}</dd>
          </div>
        ))}
      </dl>
      <div className="review__text">{textToSend(action)}</div>
      {linkGone(action) && (
        <p className="notice notice--warning" role="alert">
          {t.linkGone}
        </p>
      )}
      {warning && (
        <p className="notice notice--warning" role="alert">
          {warning}
        </p>
      )}
      <div className="button-row">
        {canApprove(action) &&
          (slotTaken ? (
            <button
              type="button"
              className="button button--primary"
              disabled={busy}
              onClick={() => void nextSlot(action)}
            >
              {t.nextSlot}
            </button>
          ) : (
            <button
              type="button"
              className="button button--primary"
              disabled={busy}
              onClick={() => void approve(action)}
            >
              {t.approve}
            </button>
          ))}
        {canAdjust(action) && (
          <button
            type="button"
            className="button"
            disabled={busy}
            onClick={() => frame.navigate(view("ajuster", { action }))}
          >
            {t.adjust}
          </button>
        )}
        <button type="button" className="button" disabled={busy} onClick={() => void reject(action)}>
          {t.ignore}
        </button>
        {back}
      </div>
    </section>
  );
}
