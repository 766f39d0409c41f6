// `errorMessage`: one French sentence for a caught failure, in the view's context.
// The rules are tried in order; the first that applies gives the sentence.

import { ApiError } from "./api-error";
import { contextTable, type ErrorContext, everyContextSentence, sentenceIn } from "./message-tables";

export type { ErrorContext } from "./message-tables";

const SOMETHING_WENT_WRONG = "Une erreur est survenue. Réessayez.";

type Rule = (failure: ApiError, context: ErrorContext) => string | undefined;

const when =
  (applies: (failure: ApiError, context: ErrorContext) => boolean, sentence: string): Rule =>
  (failure, context) =>
    applies(failure, context) ? sentence : undefined;

const code = (expected: string, sentence: string): Rule => when((failure) => failure.code === expected, sentence);

const rules: readonly Rule[] = [
  // 1. (not an ApiError: handled before the rules)
  // 2. The context's own domain table.
  (failure, context) => sentenceIn(contextTable(context), failure.code),
  // 3. No answer.
  when((f) => f.status === 0, "Impossible de joindre Ardoxa. Vérifiez votre connexion internet."),
  // 4. Too many attempts, except a dictation on pause.
  when((f) => f.status === 429 && f.code !== "DICTEE_EN_PAUSE", "Trop d'essais. Réessayez dans un quart d'heure."),
  // 5, 6. Sign-in and pairing codes.
  when((f, c) => f.status === 401 && c === "connexion", "Le code n'est pas bon ou a expiré. Demandez-en un nouveau."),
  when(
    (f, c) => f.status === 401 && c === "acces",
    "Ce code d'accès n'est pas bon ou a expiré. Demandez-en un nouveau à votre responsable.",
  ),
  // 7 to 11. Catalogue codes.
  code("UNITE_ENTIERE", "Cette unité se compte en nombres entiers."),
  code("TVA_INDISPONIBLE", "Ce taux de TVA n'existe pas dans votre territoire. Choisissez-en un autre."),
  code("CATALOGUE_PLEIN", "Votre catalogue compte déjà 500 fiches. Retirez-en une pour en ajouter."),
  code("ARTICLE_RETIRE", "Cet article a été retiré du catalogue : rien n'a été enregistré."),
  code("SOLDE_HORS_BORNES", "Quantité trop grande : rien n'a été enregistré."),
  // 12. The quote table, in every context.
  (failure) => everyContextSentence(failure.code),
  // 13. Input refused (before the catalogue's 14 and 15, on purpose).
  when((f) => f.status === 400, "Vérifiez les informations saisies."),
  // 14, 15. Catalogue codes.
  code("NOM_EN_DOUBLE", "Ce nom existe déjà dans votre catalogue."),
  code("TYPE_FIGE", "Cet article a déjà du stock enregistré : son type et son unité ne changent plus."),
  // 16, 17. Not found, conflict.
  when((f) => f.status === 404, "Introuvable. Il a peut-être été retiré."),
  when((f) => f.status === 409, "Les taux viennent de changer. Vérifiez la nouvelle liste avant de confirmer."),
];

export function errorMessage(failure: unknown, context: ErrorContext = "general"): string {
  if (!(failure instanceof ApiError)) return SOMETHING_WENT_WRONG;
  for (const rule of rules) {
    const sentence = rule(failure, context);
    if (sentence !== undefined) return sentence;
  }
  // 18. Otherwise.
  return SOMETHING_WENT_WRONG;
}
