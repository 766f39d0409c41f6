/** The form in which a piece is accepted (`accept`). */
export const PIECE_FORMS = ["PHOTO", "PDF", "LES_DEUX"] as const;
export type PieceForm = (typeof PIECE_FORMS)[number];

export const PIECE_FORM_LABELS: Readonly<Record<PieceForm, string>> = {
  PHOTO: "Photo",
  PDF: "PDF",
  LES_DEUX: "Photo ou PDF",
};

/** The checks to make on a received piece (`checks`), each at most once. */
export const PIECE_CHECKS = ["LISIBLE", "DATE_VISIBLE", "ADRESSE_VISIBLE"] as const;
export type PieceCheck = (typeof PIECE_CHECKS)[number];

export const PIECE_CHECK_LABELS: Readonly<Record<PieceCheck, string>> = {
  LISIBLE: "Lisible",
  DATE_VISIBLE: "Date visible",
  ADRESSE_VISIBLE: "Adresse visible",
};
