/** How a payment was made (`method`). */
export const PAYMENT_METHODS = ["VIREMENT", "CHEQUE", "ESPECES", "CARTE", "AUTRE"] as const;
export type PaymentMethod = (typeof PAYMENT_METHODS)[number];

export const PAYMENT_METHOD_LABELS: Readonly<Record<PaymentMethod, string>> = {
  VIREMENT: "Virement",
  CHEQUE: "Chèque",
  ESPECES: "Espèces",
  CARTE: "Carte",
  AUTRE: "Autre",
};
