// The messages of the scheduled actions themselves (the operations' own
// messages are in operations.ts).

export const scheduledTexts = {
  /** A local task cancelled within the delay. */
  taskCancelled: "Annulé : rien n'a été enregistré.",
  /** A server-held send whose delay ended. */
  sent: "Envoyé.",
  /** A quote, invoice, document or folder e-mail cancelled in time. */
  emailCancelled: "Envoi annulé : rien n'est parti.",
  /** A received-invoice status cancelled in time. */
  statusCancelled: "Annulé : rien n'est parti.",
  /** Any other approved action cancelled in time. */
  actionCancelled: "Envoi annulé.",
  /** The service had already carried the send out (`TROP_TARD`). */
  tooLate: "Trop tard, c'est déjà parti.",
  /** Any other failure to cancel a send. */
  cancelFailed: "Une erreur est survenue. Réessayez.",
} as const;

/** The texts an issued invoice's view shows while an operation on it is pending. */
export const invoiceProgressTexts = {
  emission: "Émission en cours…",
  avoir: "Avoir en cours d'émission…",
  correction: "Correction en cours…",
  paiement: "Paiement en cours d'enregistrement…",
  email: "Envoi au client en cours…",
} as const;
