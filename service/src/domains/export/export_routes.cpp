/*
 * Answers the owner's request for the accountant archive. The query is checked first, then the
 * organisation's slot is taken, the name is read, the archive is built whole in memory and its
 * size is checked before the reply is made. The set of running exports is shared by the requests
 * and lives in memory, so it starts empty with the process.
 */
#include "domains/export/export_routes.h"

#include <memory>
#include <mutex>
#include <set>

#include "domains/export/accountant_export.h"
#include "domains/session/accounts.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

constexpr size_t kLargestArchive = 512u * 1024 * 1024;
constexpr long long kRetryAfterSeconds = 10;

// The organisations whose export is being prepared right now.
class RunningExports {
public:
  // Test and insertion happen under one lock, so of two simultaneous requests for an organisation
  // just one gets true.
  bool start(const std::string& organization_id) {
    std::lock_guard lock(mutex_);
    return running_.insert(organization_id).second;
  }
  void finish(const std::string& organization_id) {
    std::lock_guard lock(mutex_);
    running_.erase(organization_id);
  }

private:
  std::mutex mutex_;
  std::set<std::string> running_;
};

// Works byte by byte on UTF-8: "é" is C3 A9 and becomes "%C3%A9", a space becomes "%20". The
// unsigned type keeps the shift within 0 to 15 for bytes above 127.
std::string percent_encoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace

void add_export_routes(Router& router, Services& services) {
  auto running = std::make_shared<RunningExports>();
  RouteOptions options;
  options.holds_itself = true;
  router.add(
      "GET", "/exports/accountant.zip", "exportAccountant", Access::Owner,
      [&services, running](RequestContext& context) {
        accountant_export::Request request;
        request.period = accountant_export::period_of(context.query("month"), context.query("year"));
        const auto folders = context.query("folders");
        if (folders && *folders != "1" && *folders != "0") throw refused("PERIODE_INVALIDE");
        // An absent parameter compares unequal to "1", so it means no folders, like "0".
        request.folders = folders == "1";

        const Identity& owner = context.identity();
        if (!running->start(owner.organization_id)) throw too_many("EXPORT_EN_COURS", kRetryAfterSeconds);
        // Frees the slot on every way out, exceptions included. A shared_ptr calls its deleter
        // even for a null pointer, which a unique_ptr would not do. It must come after the start
        // check: a refused request would otherwise free the slot of the export still running.
        const std::shared_ptr<void> finish(nullptr, [&](void*) { running->finish(owner.organization_id); });
        services.holds.wait("exportAccountant");

        // Read after the wait, so the page and the entries' modification times carry the moment
        // the work really begins.
        request.prepared_at = services.clock.now();
        request.organization_name = services.database.read([&](Connection& db) {
          const auto organization = accounts::find_organization(db, owner.organization_id);
          if (!organization) throw invalid_session();
          return organization->name;
        });
        const auto sections = accountant_export::sections_without_records(request);
        std::string archive = make_zip(accountant_export::entries(request, sections),
                                       std::chrono::system_clock::to_time_t(request.prepared_at));
        if (archive.size() > kLargestArchive) throw ApiError(413, "TROP_GROS");

        Reply reply = Reply::file(std::move(archive), "application/zip");
        const std::string name = "Ardoxa - " + request.organization_name + " - " + request.period.key + ".zip";
        // The plain name uses only the period key, digits and a hyphen, as in
        // "export-2026-03.zip"; the organisation's name appears solely in the percent-encoded
        // form, where quotes and accents cannot break the header.
        reply.headers.emplace_back("Content-Disposition", "attachment; filename=\"export-" + request.period.key +
                                                              ".zip\"; filename*=UTF-8''" + percent_encoded(name));
        return reply;
      },
      options);
}

}  // namespace ardoxa
