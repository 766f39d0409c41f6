// The team view's own error sentences, looked up before the generic rules.

import { ApiError, errorMessage, type MessageTable } from "../../core/api";

export const TEAM_MESSAGES: MessageTable = {
  // The member was cut off meanwhile (from another window, another device).
  ACCES_COUPE: "L'accès de ce salarié est déjà coupé.",
};

/** The sentence for a failure of the team view. */
export function teamFailureText(failure: unknown): string {
  if (failure instanceof ApiError && Object.hasOwn(TEAM_MESSAGES, failure.code)) {
    return TEAM_MESSAGES[failure.code] as string;
  }
  return errorMessage(failure, "general");
}

/** A failure after which the list no longer shows the members as they are: it is read again. */
export function listIsStale(failure: unknown): boolean {
  return failure instanceof ApiError && failure.status === 409 && failure.code === "ACCES_COUPE";
}
