/** Expense categories (`category`), in display order; `PAS_UN_FRAIS` is offered last, in classification only. */
export const EXPENSE_CATEGORIES = [
  "MATERIAUX",
  "SOUS_TRAITANCE",
  "VEHICULE",
  "OUTILLAGE",
  "LOCAL",
  "ASSURANCES",
  "TELEPHONE",
  "LOGICIELS",
  "BANQUE",
  "PUBLICITE",
  "COMPTABLE",
  "SALAIRES",
  "FOURNITURES",
  "AUTRES",
  "PAS_UN_FRAIS",
] as const;
export type ExpenseCategory = (typeof EXPENSE_CATEGORIES)[number];

/** The category of payments that are not expenses; sums by category leave it out. */
export const NOT_AN_EXPENSE: ExpenseCategory = "PAS_UN_FRAIS";

export const EXPENSE_CATEGORY_LABELS: Readonly<Record<ExpenseCategory, string>> = {
  MATERIAUX: "Matériaux et marchandises",
  SOUS_TRAITANCE: "Sous-traitance",
  VEHICULE: "Véhicule et déplacements",
  OUTILLAGE: "Outillage et équipement",
  LOCAL: "Local (loyer, charges, énergie)",
  ASSURANCES: "Assurances",
  TELEPHONE: "Téléphone et internet",
  LOGICIELS: "Logiciels et abonnements",
  BANQUE: "Frais bancaires",
  PUBLICITE: "Publicité et communication",
  COMPTABLE: "Comptable et conseils",
  SALAIRES: "Salaires et charges du personnel",
  FOURNITURES: "Fournitures et petit matériel",
  AUTRES: "Autres frais",
  PAS_UN_FRAIS: "Pas un frais",
};

/** Why a payment is not an expense (`notReason`). */
export const NOT_EXPENSE_REASONS = [
  "COTISATIONS_IMPOTS",
  "REMUNERATION_PERSO",
  "VIREMENT_INTERNE",
  "DEJA_COMPTE",
  "AUTRE",
] as const;
export type NotExpenseReason = (typeof NOT_EXPENSE_REASONS)[number];

export const NOT_EXPENSE_REASON_LABELS: Readonly<Record<NotExpenseReason, string>> = {
  COTISATIONS_IMPOTS: "Cotisations, impôts et TVA",
  REMUNERATION_PERSO: "Rémunération ou retrait du dirigeant, dépense personnelle",
  VIREMENT_INTERNE: "Virement entre mes comptes",
  DEJA_COMPTE: "Déjà compté (paie plusieurs factures reçues)",
  AUTRE: "Autre",
};
