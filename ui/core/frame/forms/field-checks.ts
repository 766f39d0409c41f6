// A form's own checks before it sends: each field checked with its rule, the
// first failure's message shown next to the field, and the focus on the first
// field that failed. A field left blank is a missing value ("valeur requise").

import { type RefObject, useCallback, useState } from "react";
import type { FieldKind } from "../../../rules/fields/field-check";
import { GENERIC_MESSAGES } from "../../../rules/fields/generic-messages";
import { isBlank } from "../../../rules/fields/white-space";

/** The message for what was typed in a field of this kind, or null when it passes. */
export function typedFieldProblem(kind: FieldKind<unknown>, typed: string): string | null {
  if (isBlank(typed)) return GENERIC_MESSAGES.required;
  const check = kind.check(typed);
  return check.ok ? null : check.message;
}

export interface FieldToCheck<Name extends string> {
  readonly name: Name;
  readonly kind: FieldKind<unknown>;
  readonly typed: string;
  /** The field's input, focused when it is the first to fail. */
  readonly input: RefObject<HTMLInputElement | HTMLTextAreaElement | null>;
}

export interface FieldChecks<Name extends string> {
  /** Checks the fields in order; shows each one's message and focuses the first failing. */
  passes(fields: ReadonlyArray<FieldToCheck<Name>>): boolean;
  /** The message shown next to a field, or null. */
  problem(name: Name): string | null;
  /** The user changed the field: its message goes until the next check. */
  clear(name: Name): void;
}

export function useFieldChecks<Name extends string>(): FieldChecks<Name> {
  const [problems, setProblems] = useState<Readonly<Partial<Record<Name, string>>>>(
    () => ({}) as Partial<Record<Name, string>>,
  );

  const passes = useCallback((fields: ReadonlyArray<FieldToCheck<Name>>) => {
    const found: Partial<Record<Name, string>> = {};
    let first: FieldToCheck<Name> | undefined;
    for (const field of fields) {
      const problem = typedFieldProblem(field.kind, field.typed);
      if (problem === null) continue;
      found[field.name] = problem;
      first ??= field;
    }
    setProblems(found);
    first?.input.current?.focus();
    return first === undefined;
  }, []);

  const problem = useCallback((name: Name) => problems[name] ?? null, [problems]);

  const clear = useCallback((name: Name) => {
    setProblems((current) => {
      if (current[name] === undefined) return current;
      const { [name]: _gone, ...rest } = current;
      return rest as Partial<Record<Name, string>>;
    });
  }, []);

  return { passes, problem, clear };
}
