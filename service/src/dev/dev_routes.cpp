/*
 * Registers the endpoints that show and steer the mailbox, the injected failures, the holds and
 * the clock. A handler with a body reads its fields through JsonBody, calls finish and only then
 * changes anything, so a request refused on the way leaves the state as it was. Operation names in
 * a body are looked up in the router's own table. The listings are built from copies handed out by
 * the shared objects, with null for absent optional values.
 */
#include "dev/dev_routes.h"

#include "clock/iso_time.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;

json nullable(const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); }
json nullable(const std::optional<long long>& value) { return value ? json(*value) : json(nullptr); }

// The name of an operation of the service (not one of these endpoints).
std::string operation_name(const Router& router, JsonBody& body) {
  const std::string operation = body.text("operation");
  // The table is read when a request comes, not at registration, so operations added after
  // add_dev_routes are found too.
  for (const Route& route : router.routes()) {
    // rfind from position 0 can only match at the start, so this is a prefix test: "/dev/clock"
    // gives 0 and is skipped. Without it a caller could arm a failure or a hold on the very
    // endpoints that clear them.
    if (route.answers_to(operation) && route.pattern.rfind("/dev/", 0) != 0) return operation;
  }
  throw refused("OPERATION_INCONNUE");
}

json clock_answer(const Clock& clock) {
  return {{"now", iso_utc(clock.now())}, {"offsetSeconds", clock.offset().count()}};
}

// Both ends are accepted. The range is checked on the long long before the cast, so an oversized
// number is refused rather than cut down; `high` must itself fit an int.
int bounded(long long value, long long low, long long high, const char* code) {
  if (value < low || value > high) throw refused(code);
  return static_cast<int>(value);
}

}  // namespace

// The handlers keep references to `router`, `services` and `failures`, which must therefore
// outlive the registered routes. `close_idle` is copied into its handler and may be empty.
void add_dev_routes(Router& router, Services& services, Failures& failures, CloseIdleConnections close_idle) {
  router.add("GET", "/dev/health", "devHealth", Access::Public, [](RequestContext&) {
    return Reply::object({{"ok", true}});
  });

  router.add("GET", "/dev/mailbox", "devMailbox", Access::Public, [&services](RequestContext&) {
    json messages = json::array();
    // messages() returns a copy, so the JSON is built without holding the mailbox lock and sends
    // can go on meanwhile. The order stays newest first.
    for (const MailMessage& message : services.mailbox.messages()) {
      json attachments = json::array();
      for (const MailAttachment& file : message.attachments) {
        attachments.push_back({{"name", file.name},
                               {"type", nullable(file.type)},
                               {"size", file.size ? json(*file.size) : json(nullptr)},
                               {"sha256", nullable(file.sha256)}});
      }
      messages.push_back({{"id", message.id},
                          {"to", message.to},
                          {"subject", message.subject},
                          {"text", message.text},
                          {"kind", message.kind},
                          {"code", nullable(message.code)},
                          {"sentAt", message.sent_at},
                          {"toName", nullable(message.to_name)},
                          {"attachments", attachments}});
    }
    return Reply::object({{"messages", messages}});
  });

  router.add("DELETE", "/dev/mailbox", "devMailboxClear", Access::Public, [&services](RequestContext&) {
    services.mailbox.clear();
    return Reply::no_content();
  });

  router.add("GET", "/dev/send-failure", "devSendFailure", Access::Public, [&services](RequestContext&) {
    const auto armed = services.mailbox.armed_delivery_failure();
    json failure = nullptr;
    if (armed) failure = {{"outcome", armed->outcome}, {"times", armed->remaining}};
    return Reply::object({{"failure", failure}});
  });

  router.add(
      "POST", "/dev/send-failure", "devSendFailureArm", Access::Public, [&services](RequestContext& context) {
        JsonBody body = context.body();
        const std::string outcome = body.text("outcome");
        const int times = bounded(body.optional_integer("times").value_or(1), 1, 1000, "NOMBRE_INVALIDE");
        body.finish();
        if (outcome != kDeliveryRefused && outcome != kDeliveryError && outcome != kDeliveryUnconfirmed) {
          throw refused("ISSUE_INVALIDE");
        }
        services.mailbox.arm_delivery_failure(outcome, times);
        return Reply::no_content();
      });

  router.add("DELETE", "/dev/send-failure", "devSendFailureClear", Access::Public,
             [&services](RequestContext&) {
               services.mailbox.clear_delivery_failure();
               return Reply::no_content();
             });

  router.add("GET", "/dev/fail", "devFailures", Access::Public, [&failures](RequestContext&) {
    json list = json::array();
    for (const ArmedFailure& failure : failures.armed()) {
      list.push_back({{"operation", failure.operation},
                      {"status", failure.answer.status},
                      {"code", failure.answer.code},
                      {"times", failure.remaining},
                      {"retryAfter", nullable(failure.answer.retry_after_seconds)},
                      {"holdMs", failure.answer.hold_ms}});
    }
    return Reply::object({{"failures", list}});
  });

  router.add("POST", "/dev/fail", "devFail", Access::Public,
             [&router, &failures, close_idle](RequestContext& context) {
               JsonBody body = context.body();
               ArmedFailure failure;
               failure.operation = operation_name(router, body);
               const int status = bounded(body.integer("status"), 0, 599, "STATUT_INVALIDE");
               // With the range check above, this leaves 0 (drop the connection) and 300 to 599:
               // 200 and 299 pass the first check and are refused here.
               if (status != 0 && status < 300) throw refused("STATUT_INVALIDE");
               failure.answer.status = status;
               failure.answer.code = body.optional_text("code").value_or("ERREUR");
               // An absent code becomes "ERREUR", but one given as an empty string is refused. The
               // limit of 64 counts bytes, not characters.
               if (failure.answer.code.empty() || failure.answer.code.size() > 64)
                 throw refused("CODE_INVALIDE");
               // Zero is allowed here, unlike for holds and send failures: Failures::arm takes it
               // as an order to remove what is armed for this operation.
               failure.remaining =
                   bounded(body.optional_integer("times").value_or(1), 0, 1000, "NOMBRE_INVALIDE");
               // The field stays unset when absent, so GET /dev/fail shows null for "no delay
               // given" and 0 for an explicit zero. The ceiling, 86400 seconds, is one day.
               if (auto retry_after = body.optional_integer("retryAfter")) {
                 failure.answer.retry_after_seconds = bounded(*retry_after, 0, 86400, "DELAI_INVALIDE");
               }
               // The ceiling is the one Holds::pause applies, 120000 ms, so a longer wait is
               // refused here instead of being shortened later.
               failure.answer.hold_ms = bounded(body.optional_integer("holdMs").value_or(0), 0,
                                                Holds::kLongestHold.count(), "DELAI_INVALIDE");
               body.finish();
               // Arming comes before the idle connections are closed, so a connection opened in
               // between already finds the failure in place.
               failures.arm(failure);
               // Browsers resend a request by themselves when a reused connection
               // closes without an answer; the next request must come on a new one.
               if (status == 0 && close_idle) close_idle(context.request().connection_id);
               return Reply::no_content();
             });

  router.add("DELETE", "/dev/fail", "devFailClear", Access::Public, [&failures](RequestContext&) {
    failures.clear();
    return Reply::no_content();
  });

  router.add("GET", "/dev/hold", "devHolds", Access::Public, [&services](RequestContext&) {
    json list = json::array();
    for (const Holds::State& state : services.holds.states()) {
      list.push_back(
          {{"operation", state.operation}, {"times", state.remaining}, {"waiting", state.waiting}});
    }
    return Reply::object({{"holds", list}});
  });

  router.add("POST", "/dev/hold", "devHold", Access::Public, [&router, &services](RequestContext& context) {
    JsonBody body = context.body();
    const std::string operation = operation_name(router, body);
    const int times = bounded(body.optional_integer("times").value_or(1), 1, 1000, "NOMBRE_INVALIDE");
    body.finish();
    // The count replaces what was left of an earlier hold: asking for 3 and then 1 holds one more
    // call, not four.
    services.holds.hold(operation, times);
    return Reply::no_content();
  });

  router.add("POST", "/dev/release", "devRelease", Access::Public,
             [&router, &services](RequestContext& context) {
               JsonBody body = context.body();
               const std::string operation = operation_name(router, body);
               body.finish();
               // Releasing an operation that was never held changes nothing and still answers with
               // no content.
               services.holds.release(operation);
               return Reply::no_content();
             });

  router.add("DELETE", "/dev/hold", "devHoldClear", Access::Public, [&services](RequestContext&) {
    services.holds.release_all();
    return Reply::no_content();
  });

  router.add("GET", "/dev/clock", "devClock", Access::Public,
             [&services](RequestContext&) { return Reply::object(clock_answer(services.clock)); });

  router.add("POST", "/dev/clock", "devClockAdvance", Access::Public, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const long long seconds = body.integer("advanceSeconds");
    body.finish();
    // A step is at most ten years, and the clock never passes Clock::kLatest.
    if (seconds < 0 || seconds > 10LL * 365 * 24 * 3600) throw refused("DELAI_INVALIDE");
    // The clock itself can turn down a step that is within the limit above; the caller gets the
    // same code for both. A step of 0 passes the first check.
    if (!services.clock.advance(std::chrono::seconds(seconds))) throw refused("DELAI_INVALIDE");
    return Reply::object(clock_answer(services.clock));
  });
}

}  // namespace ardoxa
