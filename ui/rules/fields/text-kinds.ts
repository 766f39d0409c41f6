import { characterCount, hasRefusedCharacter, isC0, isC1, isDel, isUnicodeLineSeparator, LF, TAB } from "./characters";
import { type FieldCheck, type FieldKind, failed, passed } from "./field-check";
import { GENERIC_MESSAGES } from "./generic-messages";
import { isBlank, trimWhiteSpace } from "./white-space";

export const FORBIDDEN_CHARACTER = "caractère interdit";
export const CONTROL_CHARACTER = "caractère de contrôle";
export const BLANK = "vide";

/** Longest body of an outgoing e-mail. */
export const MAIL_BODY_MAX = 20000;

export type TextKindName =
  | "PlainName"
  | "TextField"
  | "OptionalText"
  | "MailSubject"
  | "MailBody"
  | "ControlFreeLabel"
  | "FolderLabel"
  | "CatalogueText";

/** What a text field is: its kind, its length bounds and whether it keeps line breaks. */
export interface TextRule {
  readonly name: TextKindName;
  readonly min: number;
  readonly max: number;
  readonly multiline: boolean;
}

/** A text field kind; `rule` tells its bounds (for `maxLength` attributes and the like). */
export interface TextKind<T extends string | null> extends FieldKind<T> {
  readonly rule: TextRule;
}

const keepsTypedValue = (name: TextKindName): boolean => name === "MailSubject" || name === "MailBody";

/** The cleaning of the kind: what is stored once the check passes. */
export function cleanText(rule: TextRule, text: string): string {
  switch (rule.name) {
    case "MailSubject":
    case "MailBody":
      return text;
    case "TextField":
    case "OptionalText":
      return trimWhiteSpace(text.replace(/\t/g, " ").replace(/\r\n?/g, "\n"));
    default:
      return trimWhiteSpace(text);
  }
}

function refusedCharacters(rule: TextRule): (codePoint: number) => boolean {
  switch (rule.name) {
    case "PlainName":
    case "CatalogueText":
    case "MailSubject":
      return (c) => isC0(c) || isDel(c);
    case "TextField":
    case "OptionalText":
      return rule.multiline
        ? (c) => (isC0(c) && c !== LF) || isDel(c) || isC1(c)
        : (c) => isC0(c) || isDel(c) || isC1(c);
    case "MailBody":
      return (c) => (isC0(c) && c !== TAB && c !== LF) || isDel(c);
    case "ControlFreeLabel":
      return (c) => isC0(c) || isDel(c) || isC1(c);
    case "FolderLabel":
      return (c) => isC0(c) || isDel(c) || isUnicodeLineSeparator(c);
  }
}

const characterMessage = (rule: TextRule): string =>
  rule.name === "ControlFreeLabel" || rule.name === "FolderLabel" ? CONTROL_CHARACTER : FORBIDDEN_CHARACTER;

/**
 * Checks a text against its rule: cleaning first, then the length bounds on
 * the cleaned text (for mail subjects and bodies: the typed text, which must
 * not be blank), then the refused characters. Gives the cleaned text.
 */
export function checkText(rule: TextRule, text: string): FieldCheck<string> {
  const cleaned = cleanText(rule, text);
  const length = characterCount(cleaned);
  if (length < rule.min) return failed(GENERIC_MESSAGES.tooShort);
  if (length > rule.max) return failed(GENERIC_MESSAGES.tooLong);
  if (keepsTypedValue(rule.name) && isBlank(text)) return failed(BLANK);
  if (hasRefusedCharacter(cleaned, refusedCharacters(rule))) return failed(characterMessage(rule));
  return passed(cleaned);
}

function requiredKind(rule: TextRule): TextKind<string> {
  return {
    rule,
    check(value) {
      if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
      if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
      return checkText(rule, value);
    },
  };
}

interface LineOption {
  /** Line breaks (LF) are kept instead of refused. */
  readonly multiline?: boolean;
}

/** Organisation name, display name, company identity fields: 1 to `max`. */
export function plainName(max: number): TextKind<string> {
  return requiredKind({ name: "PlainName", min: 1, max, multiline: false });
}

/** A free text, `min` to `max` characters; tabs become spaces and line ends LF. */
export function textField(min: number, max: number, options: LineOption = {}): TextKind<string> {
  return requiredKind({ name: "TextField", min, max, multiline: options.multiline === true });
}

/** A `textField` that may be left empty: `null` and an empty result both give `null`. */
export function optionalText(max: number, options: LineOption = {}): TextKind<string | null> {
  const rule: TextRule = { name: "OptionalText", min: 0, max, multiline: options.multiline === true };
  return {
    rule,
    check(value) {
      if (value === null || value === undefined) return passed(null);
      if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
      const result = checkText(rule, value);
      if (!result.ok) return result;
      return passed(result.value === "" ? null : result.value);
    },
  };
}

/** Subject of an outgoing e-mail (200) or a recipient's display name (100): kept as typed. */
export function mailSubject(max = 200): TextKind<string> {
  return requiredKind({ name: "MailSubject", min: 0, max, multiline: false });
}

/** Body of an outgoing e-mail: kept as typed; tabs and LF allowed, CR refused. */
export function mailBody(max = MAIL_BODY_MAX): TextKind<string> {
  return requiredKind({ name: "MailBody", min: 0, max, multiline: true });
}

/** Bank account name, bank line label, e-invoice refusal note. */
export function controlFreeLabel(max: number): TextKind<string> {
  return requiredKind({ name: "ControlFreeLabel", min: 1, max, multiline: false });
}

/** Piece-list name, piece label, folder title, redo reason. */
export function folderLabel(max: number): TextKind<string> {
  return requiredKind({ name: "FolderLabel", min: 1, max, multiline: false });
}

/** Catalogue label, reference, stock note. */
export function catalogueText(min: number, max: number): TextKind<string> {
  return requiredKind({ name: "CatalogueText", min, max, multiline: false });
}
