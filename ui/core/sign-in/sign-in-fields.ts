// The rules the session forms check before sending (the service applies the
// same ones): names of sign-up, the sign-in e-mail and code, the access code.

import { emailAddress } from "../../rules/fields/email-address";
import { loginCode } from "../../rules/fields/login-code";
import { plainName } from "../../rules/fields/text-kinds";

export const signInFields = {
  email: emailAddress,
  code: loginCode,
  organizationName: plainName(120),
  displayName: plainName(60),
  /** The access code a field user pairs with: 1 to 20 characters. */
  pairingCode: plainName(20),
} as const;
