// A card of the points of the day, as the home data carries it in
// `radarCandidates` (docs/home-cards.md gives the JSON shape). Modules build
// their cards with these types; the home shows and merges them on the device.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ardoxa::home {

// One subject of an age marker: what it names and how many whole days old it is.
struct AgedSubject {
  std::string subject;
  long long days = 0;
};

// A part of a card's title: plain text, an amount in cents, a counted noun
// (written with the card's count) or an age marker.
struct TitlePart {
  enum class Kind { kText, kAmount, kCounted, kAge };
  Kind kind = Kind::kText;
  std::string text;               // kText
  long long cents = 0;            // kAmount
  std::string singular, plural;   // kCounted
  std::vector<AgedSubject> ages;  // kAge

  static TitlePart plain(std::string text);
  static TitlePart amount(long long cents);
  static TitlePart counted(std::string singular, std::string plural);
  static TitlePart age(std::vector<AgedSubject> ages);
};

// Where a card's action or link leads: a screen of the home's targets and
// the identifiers it needs.
struct Target {
  std::string screen;
  std::optional<std::string> id = std::nullopt;
  std::optional<std::string> quote_id = std::nullopt;
  std::optional<std::string> mission_id = std::nullopt;
  std::optional<std::string> tab = std::nullopt;
};

struct CardAction {
  std::string label;
  Target target;
};

// What a group of several cards of one family shows instead.
struct ManyVariant {
  std::vector<TitlePart> title;
  std::optional<std::string> text = std::nullopt;
  CardAction action;
};

struct HomeCard {
  std::string family;
  std::vector<std::string> subjects;
  std::string tone = "pending";  // warning, pending or neutral
  bool hideable = true;
  std::vector<TitlePart> title;
  std::optional<std::string> text = std::nullopt;
  CardAction action;
  std::optional<CardAction> link = std::nullopt;
  std::optional<ManyVariant> many = std::nullopt;
  std::optional<long long> count = std::nullopt;
};

nlohmann::json card_json(const HomeCard& card);

}  // namespace ardoxa::home
