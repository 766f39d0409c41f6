// What still blocks signing, in the service's order: each blocker's text and
// the fix it offers (a step of the company profile, the editor, or none).

import type { OnboardingStep } from "../../core/frame/views";

export type BlockerFix =
  | { readonly label: string; readonly kind: "step"; readonly step: OnboardingStep }
  | { readonly label: string; readonly kind: "editor" };

export interface Blocker {
  readonly code: string;
  readonly text: string;
  readonly fix: BlockerFix | null;
}

const EDIT: BlockerFix = { label: "Modifier le devis", kind: "editor" };

const BLOCKERS: Readonly<Record<string, Omit<Blocker, "code">>> = {
  SIGNATURE_MANQUANTE: {
    text: "Enregistrez d'abord votre signature.",
    fix: { label: "Enregistrer ma signature", kind: "step", step: "SIGNATURE" },
  },
  TAUX_A_CONFIRMER: {
    text: "Confirmez d'abord vos taux.",
    fix: { label: "Confirmer mes taux", kind: "step", step: "TAXES" },
  },
  TVA_INDISPONIBLE: {
    text: "Un taux de TVA de ce devis n'existe pas dans votre territoire. Changez-le.",
    fix: EDIT,
  },
  SANS_CLIENT: { text: "Choisissez le client.", fix: EDIT },
  CLIENT_ANONYMISE: { text: "Ce client a été anonymisé : choisissez un autre client.", fix: EDIT },
  SANS_LIGNE: { text: "Ajoutez au moins une ligne.", fix: EDIT },
  IDENTITE_MANQUANTE: { text: "Complétez d'abord les informations de votre entreprise.", fix: null },
};

/** The blockers in the order the service gave them; an unknown code shows as itself, without a fix. */
export function blockersOf(codes: readonly string[]): Blocker[] {
  return codes.map((code) => ({ code, ...(BLOCKERS[code] ?? { text: code, fix: null }) }));
}
