// What the list says of an action that did not leave: how it failed, then
// what to do, by kind.

import type { PreparedAction } from "./action-record";
import { invoiceAttachment, quoteAttachment } from "./action-summary";

export function outcomeSentence(action: PreparedAction): string {
  if (action.outcome === "REFUSE") return "Pas parti : adresse ou contenu refusé par le service d'envoi.";
  if (action.outcome === "INCERTAIN") return "Envoi non confirmé : vérifiez avant de renvoyer.";
  return "Pas parti : l'envoi n'a pas pu se faire.";
}

/** The kind's sentence; none for an `EMAIL`, which offers "Préparer à nouveau" instead. */
export function retrySentence(action: PreparedAction): string | null {
  const { payload } = action;
  switch (action.kind) {
    case "QUOTE_EMAIL":
      return `Pièce jointe : ${quoteAttachment(payload.quoteNumber ?? "")}. Pour réessayer, ouvrez le devis et choisissez « Envoyer au client ».`;
    case "INVOICE_EMAIL":
      return `Pièce jointe : ${invoiceAttachment(payload.invoiceNumber ?? "")}. Pour réessayer, ouvrez la facture et choisissez « Envoyer au client ».`;
    case "DOCUMENT_EMAIL":
      return `Pièce jointe : ${payload.fileName ?? ""}. Pour réessayer, ouvrez le document et choisissez « Envoyer ».`;
    case "DEPOT_EMAIL":
      return "Pour réessayer, ouvrez le dossier et choisissez « Envoyer le lien ».";
    case "REQUEST_REPLY":
      return "Pour réessayer, ouvrez la demande et choisissez « Répondre au client ».";
    case "INVOICE_REMINDER":
      if (action.outcome === "REFUSE")
        return "Corrigez l'email du client dans sa fiche : la relance sera préparée de nouveau.";
      if (action.outcome === "INCERTAIN") return "Vérifiez auprès du client avant de le relancer de nouveau.";
      return "La facture a changé : la relance sera préparée de nouveau si elle est toujours due.";
    case "EMAIL":
      return null;
  }
}
