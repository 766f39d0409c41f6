// The families of the points of the day, in their priority order (the order
// that sorts the cards on the home). TVA_MAJOREE and BUDGET are never hidden.
#pragma once

#include <array>
#include <string_view>

namespace ardoxa::home {

inline constexpr std::array<std::string_view, 22> kFamilies = {
    "TVA_MAJOREE", "TVA_AN_DERNIER", "MISSION_DU_JOUR", "ACTIONS",       "FACTURES_REFUSEES",
    "DEMANDES",    "AGENDA",         "CRENEAU",         "RELANCE_EMAIL", "A_FACTURER",
    "DEVIS",       "DECLARATION",    "PIECE",           "TERRAIN",       "RECUES",
    "VIREMENTS",   "TAUX",           "CONSERVATION",    "URSSAF",        "SEUIL_TVA",
    "BUDGET",      "SIGNATURE",
};

bool is_family(std::string_view family);
// A family whose points the owner may hide until tomorrow.
bool is_hideable_family(std::string_view family);

}  // namespace ardoxa::home
