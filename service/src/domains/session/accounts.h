// Organisations and their users, as stored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::accounts {

// Stands in when an organisation has no time zone stored; the profile answer fills it in without
// writing it back.
inline constexpr const char* kDefaultTimeZone = "Europe/Paris";

struct Organization {
  std::string id;
  std::string name;
  // None until set_trade_pack gives one; the table's CHECK limits the values, so another text
  // makes the update fail.
  std::optional<std::string> trade_pack;
  std::optional<std::string> time_zone;
};

// A copy of the row when it was read: a later disable_user does not show in it.
struct User {
  std::string id;
  std::string organization_id;
  std::string role;  // ADMIN or FIELD
  std::string display_name;
  // Unique over all organisations when present, so an address leads to one user at most.
  std::optional<std::string> email;
  std::string status;  // ACTIVE or DISABLED

  // Sign-in and pairing ask this before they issue a session.
  bool active() const { return status == "ACTIVE"; }
};

std::string create_organization(Connection& db, const std::string& name, TimePoint now);
std::string create_user(Connection& db, const std::string& organization_id, const std::string& role,
                        const std::string& display_name, const std::optional<std::string>& email,
                        TimePoint now);

std::optional<User> find_user(Connection& db, const std::string& id);
std::optional<User> find_user_by_email(Connection& db, const std::string& email);
std::optional<Organization> find_organization(Connection& db, const std::string& id);
// The organisation's owner (its ADMIN user).
std::optional<User> owner_of(Connection& db, const std::string& organization_id);
// Every user of the organisation, oldest first.
std::vector<User> members(Connection& db, const std::string& organization_id);

// Passing none sets the pack back to NULL.
void set_trade_pack(Connection& db, const std::string& organization_id,
                    const std::optional<std::string>& trade_pack);
void disable_user(Connection& db, const std::string& id);

}  // namespace ardoxa::accounts
