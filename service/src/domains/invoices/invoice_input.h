// Reading the bodies of createInvoice, saveInvoice and saveDeposit. Records
// are strict: a key they do not define is refused (CHAMP_INCONNU), figures
// such as `lineTotalCents` or `totalTtcCents` included; the first field that
// fails gives the 400 code and nothing is stored.
//
// Invoice input (a `FACTURE` draft):
//   clientId        null or a UUID                                  CLIENT_INTROUVABLE
//   quoteId         optional: null or a UUID                        DEVIS_INTROUVABLE
//   site            optional multi-line text, 300                   LIEU_INVALIDE
//   operationDate   null or a date "AAAA-MM-JJ" from 2000           DATE_INVALIDE
//   purchaseOrder   optional single-line text, 60                   BON_DE_COMMANDE_INVALIDE
//   paymentDays     0 to 60                                         DELAI_INVALIDE
//   note            optional multi-line text, 1000                  NOTE_INVALIDE
//   lines           a list of at most 200 lines                     TROP_DE_LIGNES (LIGNES_INVALIDES if not a
//   list)
//     catalogItemId null or a UUID                                  ARTICLE_INTROUVABLE
//     label         single-line text, 1 to 200                      DESIGNATION_INVALIDE
//     unit          one of the nine units                           UNITE_INCONNUE
//     qtyMilli      1 to 10^9; whole units for PIECE and FORFAIT    QUANTITE_INVALIDE, UNITE_ENTIERE
//     unitPriceCents 0 to 10^8                                      PRIX_INVALIDE
//     vatCategory   one of the six categories                       CATEGORIE_TVA_INCONNUE
//     nature        BIEN or SERVICE (required)                      NATURE_INVALIDE
//
// Deposit input (an `ACOMPTE` draft):
//   mode            DEVIS, POURCENTAGE or MONTANT                   MODE_INVALIDE
//   value           null exactly for DEVIS; 1 to 10000 basis points for
//                   POURCENTAGE; 1 to 10^10 cents for MONTANT       VALEUR_INVALIDE
//   operationDate, paymentDays, note as above
#pragma once

#include "domains/invoices/invoice_record.h"
#include "http/json_body.h"

namespace ardoxa::invoices {

InvoiceInput read_invoice_input(JsonBody& body);
DepositInput read_deposit_input(JsonBody& body);

}  // namespace ardoxa::invoices
