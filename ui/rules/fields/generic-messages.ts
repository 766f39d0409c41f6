/**
 * Messages of the rules that carry no message of their own. They are shared
 * word for word with the development service (see testdata/validation/).
 */
export const GENERIC_MESSAGES = {
  required: "valeur requise",
  notText: "texte attendu",
  notInteger: "nombre entier attendu",
  notBoolean: "vrai ou faux attendu",
  notList: "liste attendue",
  notRecord: "objet attendu",
  tooShort: "trop court",
  tooLong: "trop long",
  tooFew: "trop peu d'éléments",
  tooMany: "trop d'éléments",
  outOfRange: "valeur hors limites",
  badFormat: "format invalide",
  notInList: "valeur hors liste",
  invalidEmail: "adresse email invalide",
  unknownField: "champ inconnu",
  missingField: "champ manquant",
} as const;
