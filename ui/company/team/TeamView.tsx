// The owner's team (view `equipe`): field users, their access codes and their access.

import { useCallback, useEffect, useState } from "react";
import type { TeamMember } from "../../core/api";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { SubmitRow } from "../../core/frame/forms/SubmitRow";
import { TextField } from "../../core/frame/forms/TextField";
import { useSubmit } from "../../core/frame/forms/use-submit";
import { WarningNotice } from "../../core/frame/forms/WarningNotice";
import { useFrame } from "../../core/frame/frame-context";
import { teamTexts as t } from "./team-texts";
import "./team.css";

interface CodePanel {
  readonly name: string;
  readonly code: string;
}

/** The field users among the team's members. */
export function fieldMembers(members: readonly TeamMember[]): TeamMember[] {
  return members.filter((member) => member.role === "FIELD");
}

function statusOf(member: TeamMember): string {
  if (member.status === "DISABLED") return t.disabled;
  return member.hasActiveSession ? t.connected : t.waiting;
}

export function TeamView() {
  const { client, refreshKey } = useFrame();
  const [members, setMembers] = useState<readonly TeamMember[] | null>(null);
  const [panel, setPanel] = useState<CodePanel | null>(null);
  const [confirming, setConfirming] = useState<string | null>(null);
  const [adding, setAdding] = useState(false);
  const [newName, setNewName] = useState("");
  const form = useSubmit("general");
  const { busy, fail } = form;

  const reload = useCallback(async () => {
    setMembers(fieldMembers(await client.team()));
  }, [client]);

  // biome-ignore lint/correctness/useExhaustiveDependencies: the list is read again when the refresh counter changes
  useEffect(() => {
    let current = true;
    client
      .team()
      .then((team) => {
        if (current) setMembers(fieldMembers(team));
      })
      .catch((failure: unknown) => {
        if (current) fail(failure);
      });
    return () => {
      current = false;
    };
  }, [client, refreshKey, fail]);

  const newCode = (member: TeamMember) =>
    form.run(async () => {
      const answer = await client.newPairingCode(member.id);
      setPanel({ name: member.displayName, code: answer.code });
    });

  const disable = (member: TeamMember) =>
    form.run(async () => {
      await client.disable(member.id);
      setConfirming(null);
      await reload();
    });

  const add = form.submit(async () => {
    const answer = await client.addFieldUser({ displayName: newName });
    setPanel({ name: newName.trim(), code: answer.code });
    setAdding(false);
    setNewName("");
    await reload();
  });

  return (
    <section className="team-view">
      <h1 className="page-title">{t.title}</h1>
      <WarningNotice message={form.error} />
      {panel && (
        <section className="code-panel" aria-label={panel.name}>
          <p className="code-panel__text">{t.codePanel(panel.name)}</p>
          <code className="code-panel__code">{panel.code}</code>
          <button type="button" className="button" onClick={() => setPanel(null)}>
            {t.codeNoted}
          </button>
        </section>
      )}
      {members !== null && members.length === 0 && !panel && <p className="page-text">{t.empty}</p>}
      {members !== null && members.length > 0 && (
        <ul className="plain-list plain-list--spaced">
          {members.map((member) => (
            <li key={member.id} className="team-member">
              <span>
                <span className="team-member__name">{member.displayName}</span>
                <span
                  className={
                    member.status === "DISABLED"
                      ? "team-member__status team-member__status--off"
                      : "team-member__status"
                  }
                >
                  {statusOf(member)}
                </span>
              </span>
              {member.status === "ACTIVE" && (
                <span className="team-member__actions">
                  <button type="button" className="button" disabled={busy} onClick={() => void newCode(member)}>
                    {t.newCode}
                  </button>
                  <button type="button" className="button" disabled={busy} onClick={() => setConfirming(member.id)}>
                    {t.disable}
                  </button>
                </span>
              )}
              {confirming === member.id && (
                <div className="team-member__confirm" role="alertdialog" aria-label={t.disable}>
                  <p>{t.confirmDisable(member.displayName)}</p>
                  <div className="team-member__actions">
                    <button
                      type="button"
                      className="button button--danger"
                      disabled={busy}
                      onClick={() => void disable(member)}
                    >
                      {t.confirmYes}
                    </button>
                    <button type="button" className="button" onClick={() => setConfirming(null)}>
                      {t.confirmNo}
                    </button>
                  </div>
                </div>
              )}
            </li>
          ))}
        </ul>
      )}
      {adding ? (
        <form className="form team-add" onSubmit={add}>
          <TextField label={t.newName} name="displayName" required value={newName} onValue={setNewName} />
          <SubmitRow label={t.addSubmit} disabled={busy} />
        </form>
      ) : (
        <div className="button-row">
          <button type="button" className="button button--primary" onClick={() => setAdding(true)}>
            {t.add}
          </button>
        </div>
      )}
      <BackHomeButton label={t.back} />
    </section>
  );
}
