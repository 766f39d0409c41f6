import { booleanField } from "../fields/basic-kinds";
import { characterCount, hasRefusedCharacter, isC0, isC1, isDel } from "../fields/characters";
import { emailAddress } from "../fields/email-address";
import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";
import { mailBody, mailSubject } from "../fields/text-kinds";
import { checkRecord, type RecordCheck, type RecordDescription, type RecordRule } from "./record-check";

/** An outgoing e-mail as a send dialog composes it. */
export interface OutgoingEmail {
  readonly to: string;
  readonly subject: string;
  readonly text: string;
  /** Store the address on the client's card. */
  readonly saveEmailOnClient: boolean;
}

export const OUTGOING_EMAIL: RecordDescription<OutgoingEmail> = {
  fields: { to: emailAddress, subject: mailSubject(200), text: mailBody(), saveEmailOnClient: booleanField },
};

export function checkOutgoingEmail(value: unknown): RecordCheck<OutgoingEmail> {
  return checkRecord(value, OUTGOING_EMAIL);
}

/** Display name of a recipient (`toName`). */
export const recipientName = mailSubject(100);

/** The marker the service replaces with the client's deposit link. */
export const FOLDER_LINK_MARKER = "[lien du dossier]";
export const FOLDER_LINK_MARKER_MISSING = "repère du lien manquant";

/** Number of non-overlapping occurrences of the link marker in a text. */
export function countLinkMarkers(text: string): number {
  return text.split(FOLDER_LINK_MARKER).length - 1;
}

/** The e-mail inviting a client to deposit pieces holds the link marker exactly once. */
export const folderLinkMarkerRule: RecordRule<{ readonly text: string }> = (email) =>
  countLinkMarkers(email.text) === 1 ? [] : [{ field: "text", message: FOLDER_LINK_MARKER_MISSING }];

export const FILE_NAME_FORBIDDEN = "nom de fichier interdit";

const forbiddenInFileName = (c: number): boolean =>
  isC0(c) || isDel(c) || isC1(c) || c === 0x22 || c === 0x5c || c === 0x2f || c === 0x3b;

/** True for the attachment name of a sent document: 5 to 120 characters ending in ".pdf", nothing risky in it. */
export function isAllowedAttachmentName(name: string): boolean {
  const length = characterCount(name);
  return length >= 5 && length <= 120 && name.endsWith(".pdf") && !hasRefusedCharacter(name, forbiddenInFileName);
}

/** The attachment name of a document sent by e-mail (`fileName`). */
export const attachmentFileName: FieldKind<string> = {
  check(value) {
    if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
    return typeof value === "string" && isAllowedAttachmentName(value) ? passed(value) : failed(FILE_NAME_FORBIDDEN);
  },
};
