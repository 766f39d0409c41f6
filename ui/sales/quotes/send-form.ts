// The quote e-mail form: its values, the checks in the order address,
// subject, message (the first failing field decides the sentence), and when
// to offer saving the typed address on the client's card.

import { normalizeEmail } from "../../rules/fields/email-address";
import { sendTexts as t } from "./signing-texts";

export interface SendFormValues {
  readonly to: string;
  readonly subject: string;
  readonly text: string;
  readonly saveEmailOnClient: boolean;
}

export const SUBJECT_MAX = 200;
export const MESSAGE_MAX = 20_000;
export const ADDRESS_MAX = 254;

// biome-ignore lint/suspicious/noControlCharactersInRegex: control characters are what the check refuses
const ANY_CONTROL = /[\u0000-\u001f\u007f]/;
// biome-ignore lint/suspicious/noControlCharactersInRegex: control characters are what the check refuses
const CONTROL_BUT_TAB_AND_LF = /[\u0000-\u0008\u000b-\u001f\u007f]/;
const LOOKS_LIKE_ADDRESS = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** The sentence of the first failing field, or null when the form can be sent. */
export function sendFormProblem(values: Pick<SendFormValues, "to" | "subject" | "text">): string | null {
  const address = values.to.trim();
  if (address.length > ADDRESS_MAX || normalizeEmail(address) === null) return t.badAddress;
  if (values.subject.trim() === "" || [...values.subject].length > SUBJECT_MAX || ANY_CONTROL.test(values.subject)) {
    return t.badSubject;
  }
  if (values.text.trim() === "" || [...values.text].length > MESSAGE_MAX || CONTROL_BUT_TAB_AND_LF.test(values.text)) {
    return t.badMessage;
  }
  return null;
}

/** The box shows for a typed address, trimmed, that differs from the draft's and looks like an address. */
export function offersSavingAddress(typed: string, draftTo: string): boolean {
  const address = typed.trim();
  return address !== draftTo && LOOKS_LIKE_ADDRESS.test(address);
}

/** `saveEmailOnClient`: only when the box is ticked and the address is not the draft's. */
export function savesAddress(values: SendFormValues, draftTo: string): boolean {
  return values.saveEmailOnClient && values.to.trim() !== draftTo;
}
