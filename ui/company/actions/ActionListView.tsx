// "À valider" (`actions`): the prepared actions awaiting approval, each
// opening its review, then the ones that did not leave, with what to do.

import { useCallback, useEffect, useState } from "react";
import { errorMessage } from "../../core/api";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { useFrame } from "../../core/frame/frame-context";
import { view } from "../../core/frame/views";
import { ViewTitle } from "../ViewTitle";
import { type ActionLists, type PreparedAction, readActionLists } from "./action-record";
import { actionSummary } from "./action-summary";
import { actionsTexts } from "./actions-texts";
import { outcomeSentence, retrySentence } from "./failed-action-texts";
import "./actions.css";

const t = actionsTexts.list;

export function ActionListView() {
  const frame = useFrame();
  const { client, refreshKey } = frame;
  const [lists, setLists] = useState<ActionLists | null>(null);
  const [warning, setWarning] = useState<string | null>(null);
  const [preparing, setPreparing] = useState<string | null>(null);

  const load = useCallback(async () => {
    try {
      setLists(readActionLists(await client.actions()));
      setWarning(null);
    } catch (failure) {
      setWarning(errorMessage(failure, "general"));
    }
  }, [client]);

  // biome-ignore lint/correctness/useExhaustiveDependencies: the lists are read again when the refresh counter changes
  useEffect(() => {
    void load();
  }, [load, refreshKey]);

  const prepareAgain = async (action: PreparedAction) => {
    setPreparing(action.id);
    try {
      await client.prepareAgain(action.id);
      await load();
    } catch (failure) {
      setWarning(errorMessage(failure, "general"));
    } finally {
      setPreparing(null);
    }
  };

  const waiting = lists?.toApprove.filter((action) => action.status === "PENDING_APPROVAL") ?? [];
  return (
    <section className="actions">
      <ViewTitle>{t.title}</ViewTitle>
      <p className="page-text">{t.intro}</p>
      {warning && (
        <p className="notice notice--warning" role="alert">
          {warning}
        </p>
      )}
      {lists === null && !warning && (
        <p className="page-text" aria-busy="true">
          {actionsTexts.loading}
        </p>
      )}
      {lists && waiting.length === 0 && <p className="page-text actions__none">{t.none}</p>}
      {waiting.length > 0 && (
        <ul className="actions__list">
          {waiting.map((action) => (
            <li key={action.id}>
              <button
                type="button"
                className="row-button actions__entry"
                onClick={() => frame.navigate(view("verifier", { id: action.id }))}
              >
                {actionSummary(action)}
              </button>
            </li>
          ))}
        </ul>
      )}
      {lists && lists.failed.length > 0 && (
        <ul className="actions__list">
          {lists.failed.map((action) => {
            const retry = retrySentence(action);
            return (
              <li key={action.id} className="actions__failed">
                <p className="actions__summary">{actionSummary(action)}</p>
                <p className="actions__outcome">{outcomeSentence(action)}</p>
                {retry && <p className="actions__retry">{retry}</p>}
                {action.kind === "EMAIL" && (
                  <button
                    type="button"
                    className="button"
                    disabled={preparing !== null}
                    onClick={() => void prepareAgain(action)}
                  >
                    {t.prepareAgain}
                  </button>
                )}
              </li>
            );
          })}
        </ul>
      )}
      <div className="button-row">
        <BackHomeButton label={t.backHome} />
      </div>
    </section>
  );
}
