import type { RecordRule } from "./record-check";

export const PHONE_OR_EMAIL = "téléphone ou email";

/** The public request form needs a phone number or an e-mail address (failure attached to `phone`). */
export const phoneOrEmailRule: RecordRule<{ readonly phone: string | null; readonly email: string | null }> = (
  request,
) => (request.phone === null && request.email === null ? [{ field: "phone", message: PHONE_OR_EMAIL }] : []);
