// The texts of sign-in, sign-up, pairing and sign-out.

export const signInTexts = {
  title: "Me connecter",
  email: "Votre email",
  codeNote: "Si un compte existe pour cet email, un code vient d'être envoyé.",
  code: "Code reçu par email",
  requestCode: "Recevoir mon code",
  submit: "Me connecter",
  newCode: "Recevoir un nouveau code",
  signUp: "Créer mon compte",
  pairing: "Je suis salarié : j'ai un code d'accès",
} as const;

export const signUpTexts = {
  title: "Créer mon compte",
  organizationName: "Nom de votre entreprise",
  displayName: "Votre prénom",
  email: "Votre email",
  submit: "Créer mon compte",
  signIn: "J'ai déjà un compte",
} as const;

export const pairingTexts = {
  title: "J'ai un code d'accès",
  note: "Votre responsable vous a donné un code de 8 caractères.",
  code: "Code d'accès",
  submit: "Me connecter",
  back: "Retour",
} as const;

export const signOutTexts = {
  title: "Me déconnecter ?",
  stay: "Rester",
  anyway: "Me déconnecter quand même",
} as const;

/** "1 envoi pas encore parti. Si vous vous déconnectez, ils seront perdus." */
export function unsentWorkText(count: number): string {
  const what = count === 1 ? "1 envoi pas encore parti" : `${count} envois pas encore partis`;
  return `${what}. Si vous vous déconnectez, ils seront perdus.`;
}
