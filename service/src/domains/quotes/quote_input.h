// Reading the body of `syncQuote`. The record is strict: a key it does not
// define is refused (CHAMP_INCONNU), figures such as `lineTotalCents`
// included. Each field's refusal is 400 with its code:
//
//   clientId        null or a UUID                                   CLIENT_INTROUVABLE
//   site            optional multi-line text, 300                    LIEU_INVALIDE
//   note            optional multi-line text, 1000                   NOTE_INVALIDE
//   validityDays    1 to 365                                         VALIDITE_INVALIDE
//   depositBp       null or 1 to 10000                               ACOMPTE_INVALIDE
//   lines           a list of at most 200 lines                      TROP_DE_LIGNES (LIGNES_INVALIDES if not
//   a list)
//     catalogItemId null or a UUID                                   ARTICLE_INTROUVABLE
//     label         single-line text, 1 to 200                       DESIGNATION_INVALIDE
//     unit          one of the nine units                            UNITE_INCONNUE
//     qtyMilli      1 to 10^9; whole units for PIECE and FORFAIT     QUANTITE_INVALIDE, UNITE_ENTIERE
//     unitPriceCents 0 to 10^8                                       PRIX_INVALIDE
//     vatCategory   one of the six categories                        CATEGORIE_TVA_INCONNUE
//   localDraftId    a UUID, creation only (required there)           BROUILLON_LOCAL_INVALIDE
//   editedAt        an instant                                       DATE_EDITION_INVALIDE
//   baseEditedAt    an instant or null                               DATE_EDITION_INVALIDE
#pragma once

#include "domains/quotes/quote_record.h"
#include "http/json_body.h"

namespace ardoxa::quotes {

enum class SyncKind { kCreate, kUpdate };

DraftSync read_draft_sync(JsonBody& body, SyncKind kind);

}  // namespace ardoxa::quotes
