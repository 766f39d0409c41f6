import { type FieldKind, failed, passed } from "./field-check";
import { GENERIC_MESSAGES } from "./generic-messages";

// 8-4-4-4-12 hexadecimal digits, version 1 to 8, variant 8, 9, a or b.
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[1-8][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/i;
const NIL_UUID = "00000000-0000-0000-0000-000000000000";
const MAX_UUID = "ffffffff-ffff-ffff-ffff-ffffffffffff";

const SHA256 = /^[0-9a-f]{64}$/;

/** True for an identifier issued by the service (a UUID, the all-zero and all-f values included). */
export function isUuid(text: string): boolean {
  const lower = text.toLowerCase();
  return UUID.test(text) || lower === NIL_UUID || lower === MAX_UUID;
}

/** True for a SHA-256 content digest: 64 lower-case hexadecimal characters. */
export function isSha256(text: string): boolean {
  return SHA256.test(text);
}

function textMatching(test: (text: string) => boolean): FieldKind<string> {
  return {
    check(value) {
      if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
      if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
      return test(value) ? passed(value) : failed(GENERIC_MESSAGES.badFormat);
    },
  };
}

/** An identifier (`id`, `clientId`, ...). */
export const uuid: FieldKind<string> = textMatching(isUuid);

/** A content digest (`payloadSha256`, `pdfSha256`, ...). */
export const sha256: FieldKind<string> = textMatching(isSha256);
