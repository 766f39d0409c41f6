// The requests' own error sentences, consulted before the general messages
// (its IDENTITE_MANQUANTE differs from the quote table's, which the general
// messages apply in every context).

import { ApiError, errorMessage } from "../../core/api";

export const requestMessages: Readonly<Record<string, string>> = {
  IDENTITE_MANQUANTE:
    "Complétez d'abord la raison sociale et le SIRET de votre entreprise : ils apparaissent sur la page de votre lien.",
  LIEN_INDISPONIBLE: "Le lien de demande n'est pas encore disponible.",
  A_PRECISER: "Cette demande est à préciser avant de préparer un devis.",
  A_LIRE: "Ardoxa n'a pas encore lu cette demande.",
  COORDONNEES_A_CONFIRMER: "Vérifiez d'abord les coordonnées du client.",
  COORDONNEES_INCOMPLETES: "Coordonnées incomplètes : vérifiez le nom, l'email et le téléphone.",
  ASSISTANT_INDISPONIBLE: "L'assistant n'est pas disponible pour l'instant. Réessayez plus tard.",
  LECTURE_EN_COURS: "Ardoxa lit déjà cette demande.",
  DEJA_LUE: "Cette demande est déjà lue.",
  ETAT_CHANGE: "Cette demande a changé entre-temps. Rechargez la page.",
  EMAIL_A_CONFIRMER: "Vérifiez l'email du client avant de lui répondre.",
  CRENEAU_PRIS: "Ce créneau vient d'être pris.",
  REPONSE_EN_COURS: "Une réponse part déjà pour cette demande.",
  ADRESSE_INDISPONIBLE: "L'adresse de transfert n'est pas encore disponible.",
};

/** The sentence of a failure in the requests' views. */
export function requestError(failure: unknown): string {
  if (failure instanceof ApiError && Object.hasOwn(requestMessages, failure.code)) {
    return requestMessages[failure.code] ?? errorMessage(failure);
  }
  return errorMessage(failure);
}

export function failureCode(failure: unknown): string | null {
  return failure instanceof ApiError ? failure.code : null;
}
