// What the owner does with a request: open it, check its contact, turn it
// into a client and a quote, ignore it or take it back. Every change is made
// on the caller's request, in the caller's write transaction.
//
// Status: NOUVELLE → A_TRAITER at the first opening; → TRAITEE once a quote
// is prepared or a reply has left; IGNOREE from any status but TRAITEE;
// back from IGNOREE to A_TRAITER. Anything else: 409 ETAT_CHANGE.
#pragma once

#include <string>

#include "clock/clock.h"
#include "domains/requests/request_record.h"
#include "http/json_body.h"
#include "store/database.h"

namespace ardoxa::requests {

// The longest text a request may hold (pasted, or typed on the request page).
inline constexpr int kMaxText = 20000;

void open(Connection& db, Request& request, TimePoint now);
void ignore(Connection& db, Request& request, TimePoint now);
void reopen(Connection& db, Request& request, TimePoint now);

// The contact form: `name` (1 to 120), `email` (an address or null), `phone`
// (30), `address` (300, several lines), each trimmed, null when empty. 400
// NOM_INVALIDE, EMAIL_INVALIDE, TELEPHONE_INVALIDE, ADRESSE_INVALIDE.
// Finishes the body.
Contact read_contact(JsonBody& body);
void save_contact(Connection& db, Request& request, const Contact& contact, TimePoint now);

// The client of the request: the company's client with that e-mail, else a
// new one. 409 COORDONNEES_A_CONFIRMER before the contact is checked,
// COORDONNEES_INCOMPLETES without a name and an e-mail or a phone, or when a
// detail does not fit a client record as it is (nothing is cut to fit).
void make_client(Connection& db, Request& request, TimePoint now);

// A draft quote of the read lines; returns its id (the same on a second
// call). 409 A_LIRE while reading, COORDONNEES_A_CONFIRMER, A_PRECISER.
std::string make_quote(Connection& db, Request& request, TimePoint now);

}  // namespace ardoxa::requests
