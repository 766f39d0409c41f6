// How the company works (saveMemory): what it sells most often with its
// usual prices, its working days and hours, how it addresses its clients and
// the tone of its messages. Read strictly; it reads back exactly as saved.
#pragma once

#include <nlohmann/json.hpp>

#include "http/json_body.h"

namespace ardoxa::company {

inline constexpr std::size_t kMaxOffers = 5;
inline constexpr int kMaxOfferLabel = 80;
inline constexpr long long kMaxUsualPriceCents = 100'000'000;

// The memory as it will be kept, or 400: TROP_D_OFFRES (more than 5),
// OFFRE_INVALIDE (a label), PRIX_INVALIDE, JOUR_INVALIDE, JOUR_EN_DOUBLE,
// HEURE_INVALIDE, HEURES_INCOHERENTES (the end not after the start),
// ADRESSE_CLIENT_INVALIDE, TON_INVALIDE. Finishes the body.
nlohmann::json read_memory(JsonBody& body);

}  // namespace ardoxa::company
