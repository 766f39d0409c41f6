// Reading the item the sheet sends (createItem, updateItem). Every refusal is
// 400 with its code, before anything is stored:
//   kind            ARTICLE or PRESTATION                       TYPE_INCONNU
//   label           CatalogueText 1 to 120                      NOM_INVALIDE
//   reference       CatalogueText 0 to 40, empty is null        REFERENCE_INVALIDE
//   unit            a unit of measure                           UNITE_INCONNUE
//   unitPriceCents  0 to 100 000 000                            PRIX_INVALIDE
//   purchasePriceCents  the same, or null                       PRIX_INVALIDE
//   vatCategory     a VAT category                              CATEGORIE_TVA_INCONNUE
//   onRequestLink   boolean, optional (false)
//   restockDays     0 to 120 or null, optional; articles only   DELAI_INVALIDE
//   durationMinutes 15 to 1440 or null, optional; not for HEURE and JOUR   DUREE_INVALIDE
// and the transport's own codes (CHAMP_MANQUANT, TYPE_INVALIDE, CHAMP_INCONNU).
#pragma once

#include "domains/catalogue/catalogue_item.h"
#include "http/json_body.h"

namespace ardoxa::catalogue {

ItemFields read_item(JsonBody& body);

}  // namespace ardoxa::catalogue
