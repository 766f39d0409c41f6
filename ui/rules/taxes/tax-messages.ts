/** Sentences about the organisation's rates that several screens show. */
export const TAX_MESSAGES = {
  /** A confirmation refused because the rows changed in between (409). */
  ratesJustChanged: "Les taux viennent de changer. Vérifiez la nouvelle liste avant de confirmer.",
  /** An invoice made from a quote whose VAT rate changed since. */
  vatRateChangedSinceQuote: "Un taux de TVA a changé depuis le devis : vérifiez les montants.",
} as const;
