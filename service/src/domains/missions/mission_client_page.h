// What missions add to the client page: the section MISSIONS (title, status,
// planned date, most recent first), the refusal to anonymise a client with
// missions still open (MISSION_EN_COURS), and the erasure of the contact and
// place of its missions once it is anonymised.
#pragma once

#include "domains/clients/client_page_seam.h"

namespace ardoxa::missions {

clients::ClientPageSeam mission_client_page();

}  // namespace ardoxa::missions
