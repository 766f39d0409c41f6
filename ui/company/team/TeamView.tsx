// The owner's team (view `equipe`): field users, their access codes and their access.

import { useCallback, useEffect, useRef, useState } from "react";
import type { TeamMember } from "../../core/api";
import { BackHomeButton } from "../../core/frame/BackHomeButton";
import { Form } from "../../core/frame/forms/Form";
import { useFieldChecks } from "../../core/frame/forms/field-checks";
import { SubmitRow } from "../../core/frame/forms/SubmitRow";
import { TextField } from "../../core/frame/forms/TextField";
import { useSubmit } from "../../core/frame/forms/use-submit";
import { WarningNotice } from "../../core/frame/forms/WarningNotice";
import { useFrame } from "../../core/frame/frame-context";
import { plainName } from "../../rules/fields/text-kinds";
import { ConfirmDisable } from "./ConfirmDisable";
import { listIsStale, teamFailureText } from "./team-messages";
import { teamTexts as t } from "./team-texts";
import "./team.css";

/** A field user's first name: 1 to 60 characters, as the service checks it. */
const MEMBER_NAME = plainName(60);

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
  const form = useSubmit(teamFailureText);
  const { busy, fail } = form;
  const checks = useFieldChecks<"displayName">();
  const nameInput = useRef<HTMLInputElement>(null);
  const panelBox = useRef<HTMLElement>(null);
  const addButton = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLUListElement>(null);
  /** The member whose row takes the focus once the list is read again (their access was just cut). */
  const focusMember = useRef<string | null>(null);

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

  // The code to hand over takes the focus, so that it is read out.
  useEffect(() => {
    if (panel) panelBox.current?.focus();
  }, [panel]);

  useEffect(() => {
    if (adding) nameInput.current?.focus();
  }, [adding]);

  useEffect(() => {
    const id = focusMember.current;
    if (id === null || !members) return;
    focusMember.current = null;
    list.current?.querySelector<HTMLElement>(`[data-member="${CSS.escape(id)}"]`)?.focus();
  }, [members]);

  /** Runs an action on a member; when the member was cut off meanwhile, says so and reads the list again. */
  const onMember = (action: () => Promise<void>) =>
    form.run(async () => {
      try {
        await action();
      } catch (failure) {
        if (listIsStale(failure)) {
          setConfirming(null);
          await reload().catch(() => undefined);
        }
        throw failure;
      }
    });

  const newCode = (member: TeamMember) =>
    onMember(async () => {
      const answer = await client.newPairingCode(member.id);
      setPanel({ name: member.displayName, code: answer.code });
    });

  const disable = (member: TeamMember) =>
    onMember(async () => {
      await client.disable(member.id);
      setConfirming(null);
      focusMember.current = member.id;
      await reload();
    });

  const add = form.submit(
    async () => {
      const answer = await client.addFieldUser({ displayName: newName });
      setPanel({ name: newName.trim(), code: answer.code });
      setAdding(false);
      setNewName("");
      await reload();
    },
    { check: () => checks.passes([{ name: "displayName", kind: MEMBER_NAME, typed: newName, input: nameInput }]) },
  );

  return (
    <section className="team-view">
      <h1 className="page-title">{t.title}</h1>
      <WarningNotice message={form.error} />
      {panel && (
        <section ref={panelBox} className="code-panel" aria-label={panel.name} tabIndex={-1}>
          <p className="code-panel__text">{t.codePanel(panel.name)}</p>
          <code className="code-panel__code">{panel.code}</code>
          <button
            type="button"
            className="button"
            onClick={() => {
              setPanel(null);
              addButton.current?.focus();
            }}
          >
            {t.codeNoted}
          </button>
        </section>
      )}
      {members !== null && members.length === 0 && !panel && <p className="page-text">{t.empty}</p>}
      {members !== null && members.length > 0 && (
        <ul ref={list} className="plain-list plain-list--spaced">
          {members.map((member) => (
            <li key={member.id} className="team-member" data-member={member.id} tabIndex={-1}>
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
              {confirming === member.id && member.status === "ACTIVE" && (
                <ConfirmDisable
                  name={member.displayName}
                  busy={busy}
                  onConfirm={() => void disable(member)}
                  onCancel={() => setConfirming(null)}
                />
              )}
            </li>
          ))}
        </ul>
      )}
      {adding ? (
        <Form className="team-add" onSubmit={add}>
          <TextField
            label={t.newName}
            name="displayName"
            required
            value={newName}
            onValue={(value) => {
              setNewName(value);
              checks.clear("displayName");
            }}
            problem={checks.problem("displayName")}
            inputRef={nameInput}
          />
          <SubmitRow label={t.addSubmit} disabled={busy} />
        </Form>
      ) : (
        <div className="button-row">
          <button ref={addButton} type="button" className="button button--primary" onClick={() => setAdding(true)}>
            {t.add}
          </button>
        </div>
      )}
      <BackHomeButton label={t.back} />
    </section>
  );
}
