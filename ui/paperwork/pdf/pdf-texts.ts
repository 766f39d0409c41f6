// What the PDF pieces show.
export const pdfTexts = {
  pageError: "Impossible d'afficher cette page.",
  fullBlock: "Signature, tampon et date",
  initialsBlock: "Signature seule",
} as const;
