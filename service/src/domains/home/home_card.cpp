/*
 * Builds title parts and turns a finished card into the JSON of the home data. Modules make parts
 * with the TitlePart functions, which set the kind together with the fields it uses; card_json()
 * then walks the card, and part_json() reads only the fields of that kind. A new kind needs its
 * case there as well.
 */
#include "domains/home/home_card.h"

namespace ardoxa::home {

namespace {

using nlohmann::json;

json nullable(const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); }

json part_json(const TitlePart& part) {
  switch (part.kind) {
    case TitlePart::Kind::kText:
      return {{"kind", "text"}, {"text", part.text}};
    case TitlePart::Kind::kAmount:
      return {{"kind", "amount"}, {"cents", part.cents}};
    case TitlePart::Kind::kCounted:
      return {{"kind", "counted"}, {"singular", part.singular}, {"plural", part.plural}};
    case TitlePart::Kind::kAge: {
      json subjects = json::array();
      for (const AgedSubject& aged : part.ages)
        subjects.push_back({{"subject", aged.subject}, {"days", aged.days}});
      return {{"kind", "age"}, {"subjects", subjects}};
    }
  }
  // Reached only if `kind` holds none of the values above; the title then carries a null in that
  // place.
  return nullptr;
}

json title_json(const std::vector<TitlePart>& title) {
  json parts = json::array();
  for (const TitlePart& part : title) parts.push_back(part_json(part));
  return parts;
}

json target_json(const Target& target) {
  // The doubled braces make an object with one key; the identifiers are then added only when set.
  // An absent one has no key at all, unlike the card's `text` and `link`, which are written as
  // null.
  json answer = {{"screen", target.screen}};
  if (target.id) answer["id"] = *target.id;
  if (target.quote_id) answer["quoteId"] = *target.quote_id;
  if (target.mission_id) answer["missionId"] = *target.mission_id;
  if (target.tab) answer["tab"] = *target.tab;
  return answer;
}

json action_json(const CardAction& action) {
  return {{"label", action.label}, {"target", target_json(action.target)}};
}

}  // namespace

TitlePart TitlePart::plain(std::string text) {
  TitlePart part;
  part.kind = Kind::kText;
  part.text = std::move(text);
  return part;
}

TitlePart TitlePart::amount(long long cents) {
  TitlePart part;
  part.kind = Kind::kAmount;
  part.cents = cents;
  return part;
}

// Holds the two forms of the noun and no number: the number travels in the card's `count`, so a
// card with such a part should set it.
TitlePart TitlePart::counted(std::string singular, std::string plural) {
  TitlePart part;
  part.kind = Kind::kCounted;
  part.singular = std::move(singular);
  part.plural = std::move(plural);
  return part;
}

TitlePart TitlePart::age(std::vector<AgedSubject> ages) {
  TitlePart part;
  part.kind = Kind::kAge;
  part.ages = std::move(ages);
  return part;
}

json card_json(const HomeCard& card) {
  json answer = {
      {"family", card.family},
      {"subjects", card.subjects},
      {"tone", card.tone},
      {"hideable", card.hideable},
      {"title", title_json(card.title)},
      {"text", nullable(card.text)},
      {"action", action_json(card.action)},
      {"link", card.link ? action_json(*card.link) : json(nullptr)},
      {"many", nullptr},
      {"count", card.count ? json(*card.count) : json(nullptr)},
  };
  // The key is in the answer either way: null from above, replaced here when the card has a
  // variant for groups. The variant carries no tone, link or count of its own.
  if (card.many) {
    answer["many"] = {{"title", title_json(card.many->title)},
                      {"text", nullable(card.many->text)},
                      {"action", action_json(card.many->action)}};
  }
  return answer;
}

}  // namespace ardoxa::home
