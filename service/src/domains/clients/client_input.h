// The client input of createClient and updateClient, read and cleaned with
// the shared field rules. A refusal is 400 with the code of the first field
// that fails, in this order:
//   name          single-line text, 1 to 120 (tabs become spaces, trimmed,
//                 a line break refused)                  NOM_CLIENT_INVALIDE
//   email         empty, or an e-mail address, trimmed and lower-cased
//                                                        EMAIL_INVALIDE
//   phone         optional text, 20                      TELEPHONE_INVALIDE
//   addressLine1, addressLine2  optional text, 120 each  ADRESSE_INVALIDE
//   postalCode    optional text, 10                      CODE_POSTAL_INVALIDE
//   city          optional text, 80                      VILLE_INVALIDE
//   kind          PARTICULIER, PROFESSIONNEL or null     TYPE_CLIENT_INVALIDE
//   siren         white space removed; empty, or 9 digits passing the Luhn
//                 check                                  SIREN_INVALIDE
//   country       two capital letters, "FR" when null    PAYS_INVALIDE
// then a SIREN on a client that is not PROFESSIONNEL: SIREN_RESERVE_PROFESSIONNEL.
// Empty optional texts become null. `name` is required (CHAMP_MANQUANT); the
// others may be left out (null); any other key is CHAMP_INCONNU and a value
// of the wrong type TYPE_INVALIDE.
#pragma once

#include "domains/clients/client_record.h"
#include "http/json_body.h"

namespace ardoxa::clients {

ClientInput read_client_input(JsonBody& body);

}  // namespace ardoxa::clients
