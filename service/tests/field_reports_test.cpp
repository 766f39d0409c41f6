// What field workers see and send: their own open missions, one assigned
// mission whatever its status, the roles on the field routes, and reports:
// each refusal with its status and code (nothing stored), a resend that
// succeeds again even after the mission closed, a conflicting resend, the
// rate limit, and company isolation.
#include <gtest/gtest.h>

#include <chrono>

#include "clock/iso_time.h"
#include "domains/missions/demo_media.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// A JPEG start of the given size: enough for the service, which reads the
// frame header and nothing further.
std::string jpeg_of_size(int width, int height, size_t padding = 64) {
  // The bytes depend only on the arguments, so two calls with the same values give identical
  // files. The resend tests rely on this to send the same photo twice without keeping it.
  std::string bytes = "\xFF\xD8";
  // The explicit length is needed because the literal holds zero bytes: a std::string built from
  // the bare pointer would stop at the first one.
  bytes += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  bytes += std::string("\xFF\xC0\x00\x0B\x08", 5);
  // The frame header holds the height before the width, each with its high byte first, while the
  // parameters come width first. A width of 1600 is 0x0640 and gives the bytes 06 and 40. Swapping
  // the pairs would go unnoticed with square photos only.
  bytes.push_back(static_cast<char>(height >> 8));
  bytes.push_back(static_cast<char>(height & 0xFF));
  bytes.push_back(static_cast<char>(width >> 8));
  bytes.push_back(static_cast<char>(width & 0xFF));
  bytes += std::string("\x01\x01\x11\x00", 4);
  // The padding only sets the file's size. Everything else takes 35 bytes, so a padding of 2 MiB
  // gives a file 35 bytes over 2 MiB.
  bytes += std::string(padding, '\x5A');
  bytes += "\xFF\xD9";
  return bytes;
}

// The opening of an audio container followed by filler, like the two below. There is no sound to
// measure in them, so the length of a voice note has to come from the x-duration-ms header.
const std::string kWebm = std::string("\x1A\x45\xDF\xA3", 4) + std::string(200, '\x11');
const std::string kOgg = "OggS" + std::string(200, '\x22');
// The first bytes are zeros, so without the explicit length this part would be an empty string and
// the file would start at "ftyp".
const std::string kMp4 = std::string("\x00\x00\x00\x18", 4) + "ftypM4A " + std::string(200, '\x33');

// Used again in several tests, which works because each starts with an empty service. Keep it in
// lower case: the resend test sends the same identifier in capitals.
constexpr const char* kReportId = "3f2a6c1e-9b4d-4e8a-8c3f-1a2b3c4d5e6f";

// GoogleTest builds a new fixture for each test, so every test has its own service, company and
// users. The mission is assigned to Karim alone; Inès is the colleague of the same company who
// must not reach it.
class FieldReports : public ::testing::Test {
protected:
  // The order matters: the owner's token is needed to add the field users, and Karim's identifier
  // must be known before the mission can name him as assignee.
  void SetUp() override {
    owner_ = service_.new_owner("owner@terrain.fr", "Menuiserie Terrain");
    std::tie(karim_, karim_token_) = service_.new_field_user(owner_, "Karim");
    std::tie(ines_, ines_token_) = service_.new_field_user(owner_, "Inès");
    mission_ = create({{"title", "Pose de la cuisine"},
                       {"place", "14 rue Sainte-Hélène\n69002 Lyon"},
                       {"contactName", "Hélène Bérard"},
                       {"contactPhone", "06 12 34 56 78"},
                       {"scheduledOn", "2026-07-15"},
                       {"startTime", "08:30"},
                       {"durationMinutes", 240},
                       {"steps", {"Protéger les sols"}},
                       {"instructions", "Code 4821B"},
                       {"assignees", {karim_}}});
  }

  // Creates a mission as the owner and returns its identifier. A refusal is recorded with EXPECT
  // because the ASSERT macros can't be used in a function that returns a value.
  std::string create(const json& body) {
    const Answer answer = service_.call("POST", "/missions", body, owner_);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data().value("id", "");
  }

  // Reads the service's clock, not the machine's, because tests move the former through
  // /dev/clock. A capture time taken elsewhere would look old after such a move. A negative shift
  // gives a time in the past.
  std::string now_text(std::chrono::seconds shift = std::chrono::seconds(0)) {
    return iso_utc(service_.app().clock().now() + shift);
  }

  // Sends the raw bytes with exactly the headers given. Nothing is filled in here, so a test can
  // leave out or spoil any of them.
  Answer send(const std::string& mission, const std::string& bytes, const std::string& type,
              const std::string& token, httplib::Headers headers) {
    return service_.raw("POST", "/missions/" + mission + "/reports", bytes, type, token, headers);
  }

  // Always sends the same 1600 by 1200 photo, so calling it twice with one identifier is a resend
  // and not a conflict, although the capture time differs. An empty mission stands for the
  // fixture's own.
  Answer send_photo(const std::string& id, const std::string& token, const std::string& mission = "") {
    return send(mission.empty() ? mission_ : mission, jpeg_of_size(1600, 1200), "image/jpeg", token,
                {{"x-report-id", id}, {"x-captured-at", now_text()}});
  }

  // Counts in the table itself, over all missions and companies, so a report stored in the wrong
  // place would show too. The -1 for a failed read can't be mistaken for an expected count.
  long long stored_reports() {
    auto connection = service_.app().database().connection();
    auto count = connection->prepare("SELECT COUNT(*) FROM mission_reports");
    return count.step() ? count.integer(0) : -1;
  }

  // Reads a mission as the holder of the token sees it. The server's time is removed because it
  // changes from one call to the next.
  json field_mission(const std::string& id, const std::string& token) {
    json answer = service_.call("GET", "/field/missions/" + id, std::nullopt, token).data();
    answer.erase("serverTime");
    return answer;
  }

  TestService service_;
  std::string owner_, karim_, karim_token_, ines_, ines_token_, mission_;
};

TEST_F(FieldReports, AFieldWorkerSeesTheirOpenMissionsOnly) {
  // Of the four missions, three must stay out of Karim's list, each for its own reason: this one
  // is his but closed, the next is assigned to Inès only, and the last to nobody.
  const std::string closed = create({{"title", "Fini"}, {"assignees", {karim_}}});
  ASSERT_EQ(service_.call("POST", "/missions/" + closed + "/status", json{{"to", "TERMINEE"}}, owner_).status,
            200);
  const std::string theirs = create({{"title", "Métré"}, {"assignees", {ines_}}});
  const std::string nobodys = create({{"title", "Personne"}});

  const json list = service_.call("GET", "/field/missions", std::nullopt, karim_token_).data();
  // An ASSERT, because reading element 0 of an empty constant array just below would be undefined.
  ASSERT_EQ(list["missions"].size(), 1u) << list.dump();
  const json only = list["missions"][0];
  EXPECT_EQ(only["id"], mission_);
  EXPECT_EQ(only["label"], "Mission") << "no trade pack: missions";
  EXPECT_EQ(only["place"], "14 rue Sainte-Hélène\n69002 Lyon");
  // The mission starts at 08:30 local time. France is two hours ahead of UTC in July, hence 06:30.
  EXPECT_EQ(only["startsAt"], "2026-07-15T06:30:00.000Z");
  EXPECT_EQ(only["durationMinutes"], 240);
  EXPECT_EQ(only["endsOn"], nullptr);
  EXPECT_FALSE(only.contains("assignees")) << "a field worker is not told who else works there";

  const json detail = field_mission(mission_, karim_token_);
  EXPECT_EQ(detail["title"], "Pose de la cuisine");
  EXPECT_EQ(detail["steps"], json::array({"Protéger les sols"}));
  EXPECT_EQ(detail["myReports"], json::array());
  // The list and the single mission follow different rules: a closed mission leaves the list but
  // can still be opened by its assignee.
  EXPECT_EQ(field_mission(closed, karim_token_)["status"], "TERMINEE") << "assigned, whatever its status";
  // The last identifier is well formed but belongs to no mission. It gets the same answer as the
  // two real ones, so a worker can't learn from it that a colleague's mission exists.
  for (const std::string& id : {theirs, nobodys, std::string("0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f")}) {
    EXPECT_EQ(service_.call("GET", "/field/missions/" + id, std::nullopt, karim_token_).error(),
              "INTROUVABLE");
  }

  // The mission was created before the trade pack was chosen, so its new label shows that the word
  // is worked out when it is read and not kept with the mission.
  ASSERT_EQ(service_.call("PUT", "/company/trade-pack", json{{"tradePack", "CHANTIER"}}, owner_).status, 204);
  EXPECT_EQ(field_mission(mission_, karim_token_)["label"], "Chantier");

  // The roles: field routes are for field users, owner routes for the owner.
  for (const std::string& path : {std::string("/field/missions"), "/field/missions/" + mission_}) {
    // Two different refusals: the owner is known but has the wrong role (403), while an empty
    // token stands for nobody (401).
    const Answer answer = service_.call("GET", path, std::nullopt, owner_);
    EXPECT_EQ(answer.status, 403) << path;
    EXPECT_EQ(answer.error(), "RESERVE_AUX_SALARIES") << path;
    EXPECT_EQ(service_.call("GET", path, std::nullopt, "").status, 401) << path;
  }
  // Karim is assigned to this mission, so it is his role that is refused on the owner's route.
  EXPECT_EQ(service_.call("GET", "/missions/" + mission_, std::nullopt, karim_token_).status, 403);

  // Unassigned, the mission leaves the worker's list.
  ASSERT_EQ(
      service_.call("PUT", "/missions/" + mission_, json{{"title", "Pose"}, {"assignees", {ines_}}}, owner_)
          .status,
      200);
  // The update above names Inès alone, and the new list of assignees replaces the old one. Karim
  // then gets 404 on the mission, as if he had never been on it.
  EXPECT_TRUE(service_.call("GET", "/field/missions", std::nullopt, karim_token_).data()["missions"].empty());
  EXPECT_EQ(service_.call("GET", "/field/missions/" + mission_, std::nullopt, karim_token_).status, 404);
}

TEST_F(FieldReports, AReportIsKeptAndListedForItsAuthorAndCountedForTheOwner) {
  // Two minutes before the voice note, so that the order by capture time is certain. The text is
  // kept because the service must give it back unchanged.
  const std::string captured = now_text(std::chrono::seconds(-120));
  const Answer photo = send(mission_, jpeg_of_size(1200, 1600), "image/jpeg", karim_token_,
                            {{"x-report-id", kReportId}, {"x-captured-at", captured}});
  ASSERT_EQ(photo.status, 200) << photo.body;
  // The content type carries a codec parameter, which must not prevent the format from being
  // recognised.
  const Answer voice = send(mission_, kWebm, "audio/webm;codecs=opus", karim_token_,
                            {{"x-report-id", "9d0c8b7a-6f5e-4d3c-8b2a-1f0e9d8c7b6a"},
                             {"x-captured-at", now_text()},
                             {"x-duration-ms", "45000"}});
  ASSERT_EQ(voice.status, 200) << voice.body;
  // The owner isn't among the assignees: a company's owner may send to its missions without being
  // assigned.
  const Answer by_owner = send_photo("5e4d3c2b-1a09-4f8e-9d7c-6b5a49382716", owner_);
  ASSERT_EQ(by_owner.status, 200) << by_owner.body;

  const json mine = field_mission(mission_, karim_token_)["myReports"];
  ASSERT_EQ(mine.size(), 2u) << "the worker's own reports only";
  EXPECT_EQ(mine[0]["kind"], "VOCAL") << "latest capture first";
  // Sent as header text, given back as a number. The photo has no length and gets null below.
  EXPECT_EQ(mine[0]["durationMs"], 45000);
  EXPECT_EQ(mine[1]["id"], kReportId);
  EXPECT_EQ(mine[1]["kind"], "PHOTO");
  EXPECT_EQ(mine[1]["capturedAt"], captured);
  EXPECT_EQ(mine[1]["durationMs"], nullptr);
  EXPECT_EQ(mine[1]["purged"], false);
  EXPECT_FALSE(mine[1]["receivedAt"].get<std::string>().empty());

  const json owners = service_.call("GET", "/missions/" + mission_, std::nullopt, owner_).data();
  // The owner's own report counts too: two from Karim and one from the owner.
  EXPECT_EQ(owners["reportCount"], 3);
  EXPECT_EQ(owners["toReview"], true);
  // Index 0 is enough because this test has a single mission.
  EXPECT_EQ(
      service_.call("GET", "/missions?state=OPEN", std::nullopt, owner_).data()["missions"][0]["reportCount"],
      3);

  auto connection = service_.app().database().connection();
  auto kept = connection->prepare(
      "SELECT kind, content_type, length(content), byte_count, sha256, author_id FROM mission_reports WHERE "
      "id = ?");
  // Parameters are numbered from 1, while the columns read below are numbered from 0.
  kept.bind(1, std::string(kReportId));
  ASSERT_TRUE(kept.step());
  EXPECT_EQ(kept.text(0), "PHOTO");
  EXPECT_EQ(kept.text(1), "image/jpeg");
  // The same photo is built again to know its size. The length of the stored content and the
  // recorded byte count must both agree with it.
  EXPECT_EQ(kept.integer(2), static_cast<long long>(jpeg_of_size(1200, 1600).size()));
  EXPECT_EQ(kept.integer(3), kept.integer(2));
  // A SHA-256 is 32 bytes, written as 64 hexadecimal digits.
  EXPECT_EQ(kept.text(4).size(), 64u);
  EXPECT_EQ(kept.text(5), karim_);
}

// One send that must be refused, with the answer expected. The first member only names the row in
// failure messages.
struct RefusedReport {
  const char* what;
  std::string bytes;
  std::string type;
  httplib::Headers headers;  // x-report-id is added unless given
  int status;
  std::string code;
};

TEST_F(FieldReports, EachRefusalHasItsStatusAndCodeAndStoresNothing) {
  const std::string now = now_text();
  const std::string photo = jpeg_of_size(1600, 900);
  // Each row spoils one thing and keeps the rest valid, so its code can have only one cause.
  // Unreadable headers give 400, unusable content 415, size 413, and readable values beyond a
  // limit 422. The first row gives an empty identifier on purpose. Cutting the time to 19
  // characters removes the fraction and the "Z", and so the zone. The rows near a limit have
  // partners in the accepted list below: 1601 pixels against 1600, 120001 ms against 120000, 11
  // minutes ahead against 9, 31 days ago against 29.
  const std::vector<RefusedReport> cases = {
      {"no report id",
       photo,
       "image/jpeg",
       {{"x-captured-at", now}, {"x-report-id", ""}},
       400,
       "IDENTIFIANT_INVALIDE"},
      {"a report id that is not a UUID",
       photo,
       "image/jpeg",
       {{"x-report-id", "1234"}, {"x-captured-at", now}},
       400,
       "IDENTIFIANT_INVALIDE"},
      {"no capture time", photo, "image/jpeg", {}, 400, "DATE_INVALIDE"},
      {"a capture time that is not one",
       photo,
       "image/jpeg",
       {{"x-captured-at", "hier à 9 h"}},
       400,
       "DATE_INVALIDE"},
      {"a capture time without its zone",
       photo,
       "image/jpeg",
       {{"x-captured-at", now.substr(0, 19)}},
       400,
       "DATE_INVALIDE"},
      {"a capture time on a day that does not exist",
       photo,
       "image/jpeg",
       {{"x-captured-at", "2026-02-30T08:00:00.000Z"}},
       400,
       "DATE_INVALIDE"},
      {"a length that is not a number",
       kOgg,
       "audio/ogg",
       {{"x-captured-at", now}, {"x-duration-ms", "12s"}},
       400,
       "DUREE_INVALIDE"},
      {"a length of 0",
       kOgg,
       "audio/ogg",
       {{"x-captured-at", now}, {"x-duration-ms", "0"}},
       400,
       "DUREE_INVALIDE"},
      {"a voice note without its length", kOgg, "audio/ogg", {{"x-captured-at", now}}, 400, "DUREE_INVALIDE"},
      {"an empty body", "", "image/jpeg", {{"x-captured-at", now}}, 415, "FICHIER_INVALIDE"},
      {"a PNG",
       "\x89PNG\r\n\x1a\n" + std::string(100, 'x'),
       "image/png",
       {{"x-captured-at", now}},
       415,
       "FICHIER_INVALIDE"},
      {"a PDF sent as unknown bytes",
       "%PDF-1.7" + std::string(100, 'x'),
       "application/octet-stream",
       {{"x-captured-at", now}},
       415,
       "FICHIER_INVALIDE"},
      {"audio said to be a photo", kOgg, "image/jpeg", {{"x-captured-at", now}}, 415, "FICHIER_INVALIDE"},
      {"a photo said to be audio",
       photo,
       "audio/webm",
       {{"x-captured-at", now}, {"x-duration-ms", "1000"}},
       415,
       "FICHIER_INVALIDE"},
      {"webm said to be ogg",
       kWebm,
       "audio/ogg",
       {{"x-captured-at", now}, {"x-duration-ms", "1000"}},
       415,
       "FICHIER_INVALIDE"},
      {"a JPEG without its frame",
       std::string("\xFF\xD8\xFF\xD9", 4) + std::string(100, 'x'),
       "image/jpeg",
       {{"x-captured-at", now}},
       415,
       "FICHIER_INVALIDE"},
      {"JSON", R"({"photo": true})", "application/json", {{"x-captured-at", now}}, 415, "FICHIER_INVALIDE"},
      {"a photo over 2 MiB",
       jpeg_of_size(1600, 1200, 2 * 1024 * 1024),
       "image/jpeg",
       {{"x-captured-at", now}},
       413,
       "TROP_GROS"},
      {"a voice note over 10 MiB",
       kOgg + std::string(10 * 1024 * 1024, 'o'),
       "audio/ogg",
       {{"x-captured-at", now}, {"x-duration-ms", "1000"}},
       413,
       "TROP_GROS"},
      {"a photo 1601 pixels wide",
       jpeg_of_size(1601, 800),
       "image/jpeg",
       {{"x-captured-at", now}},
       422,
       "PHOTO_TROP_GRANDE"},
      {"a photo 1601 pixels high",
       jpeg_of_size(900, 1601),
       "image/jpeg",
       {{"x-captured-at", now}},
       422,
       "PHOTO_TROP_GRANDE"},
      {"a voice note of 120 001 ms",
       kMp4,
       "audio/mp4",
       {{"x-captured-at", now}, {"x-duration-ms", "120001"}},
       422,
       "TROP_LONG"},
      {"captured 11 minutes ahead",
       photo,
       "image/jpeg",
       {{"x-captured-at", now_text(std::chrono::minutes(11))}},
       422,
       "HEURE_FUTURE"},
      {"captured 31 days ago",
       photo,
       "image/jpeg",
       {{"x-captured-at", now_text(-std::chrono::hours(24 * 31))}},
       422,
       "TROP_ANCIENNE"},
  };
  for (const RefusedReport& c : cases) {
    httplib::Headers headers = c.headers;
    // The test for presence matters: httplib's headers can hold a name several times, so adding
    // without looking would put a valid identifier beside the empty or malformed one that a row
    // gives.
    if (!headers.contains("x-report-id")) headers.emplace("x-report-id", kReportId);
    const Answer answer = send(mission_, c.bytes, c.type, karim_token_, headers);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
    EXPECT_EQ(answer.error(), c.code) << c.what;
  }
  // Checked once after all the rows, which also explains why they can share one identifier: none
  // of them left a report to conflict with.
  EXPECT_EQ(stored_reports(), 0);
  EXPECT_EQ(service_.call("GET", "/missions/" + mission_, std::nullopt, owner_).data()["toReview"], false);

  // What is accepted at the edges of the same rules.
  const std::vector<std::tuple<const char*, std::string, std::string, httplib::Headers>> accepted = {
      {"a photo exactly 1600 pixels", jpeg_of_size(1600, 1600), "image/jpeg", {{"x-captured-at", now}}},
      {"a JPEG sent as unknown bytes",
       jpeg_of_size(800, 600),
       "application/octet-stream",
       {{"x-captured-at", now}}},
      {"captured 9 minutes ahead",
       photo,
       "image/jpeg",
       {{"x-captured-at", now_text(std::chrono::minutes(9))}}},
      {"captured 29 days ago",
       photo,
       "image/jpeg",
       {{"x-captured-at", now_text(-std::chrono::hours(24 * 29))}}},
      {"a voice note of 120 000 ms",
       kMp4,
       "audio/mp4",
       {{"x-captured-at", now}, {"x-duration-ms", "120000"}}},
      {"ogg with its codec",
       kOgg,
       "audio/ogg; codecs=opus",
       {{"x-captured-at", now}, {"x-duration-ms", "1"}}},
      {"a real photo of the seed", missions::demo_photo(1), "image/jpeg", {{"x-captured-at", now}}},
      {"a real voice note of the seed",
       missions::demo_voice_note(2),
       "application/octet-stream",
       {{"x-captured-at", now}, {"x-duration-ms", "2000"}}},
  };
  // Starts the suffix at 10 so that it has two digits and completes the twelve of the last group:
  // the eight rows end in 10 to 17. They need distinct identifiers, since the same one with other
  // bytes would be a conflict.
  int n = 0;
  for (const auto& [what, bytes, type, given] : accepted) {
    httplib::Headers headers = given;
    headers.emplace("x-report-id", "3f2a6c1e-9b4d-4e8a-8c3f-1a2b3c4d5e" + std::to_string(10 + n++));
    // With the 24 refusals above, these eight make 32 sends by one user, more than the 30 after
    // which the rate limit test is paused. Run within a minute, they pass only if refused sends
    // don't all count.
    const Answer answer = send(mission_, bytes, type, karim_token_, headers);
    EXPECT_EQ(answer.status, 200) << what << ": " << answer.body;
  }
}

TEST_F(FieldReports, ASendToAMissionTheCallerMayNotSendToIsNotFound) {
  const std::string other = service_.new_owner("other@terrain.fr", "Autre");
  const auto [stranger, stranger_token] = service_.new_field_user(other, "Zoé");
  // Belongs to the other company and has no assignee.
  const std::string theirs =
      service_.call("POST", "/missions", json{{"title", "Ailleurs"}}, other).data()["id"];
  // Three callers who are signed in but may not send to this mission: one from the same company,
  // two from another. All get the same 404, which doesn't tell them whether the mission exists.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"a field worker not assigned", ines_token_},
      {"another company's field worker", stranger_token},
      {"another company's owner", other},
  };
  for (const auto& [what, token] : refused) {
    const Answer answer = send_photo(kReportId, token);
    EXPECT_EQ(answer.status, 404) << what;
    EXPECT_EQ(answer.error(), "INTROUVABLE") << what;
  }
  // The reverse case: Karim may send reports, but this mission isn't his company's. The next line
  // uses an identifier that no mission has and expects the same status.
  EXPECT_EQ(send_photo(kReportId, karim_token_, theirs).status, 404) << "another company's mission";
  EXPECT_EQ(send_photo(kReportId, karim_token_, "0b7c2f4e-3a1d-4c5e-9f60-1a2b3c4d5e6f").status, 404);
  EXPECT_EQ(send_photo(kReportId, "").status, 401);
  EXPECT_EQ(stored_reports(), 0);
}

TEST_F(FieldReports, AResendSucceedsAgainEvenOnceTheMissionIsClosedAndOtherBytesConflict) {
  const Answer first = send_photo(kReportId, karim_token_);
  ASSERT_EQ(first.status, 200) << first.body;
  // Kept to compare with the answer to the resend.
  const json report = first.data();

  // The mission closes and the clock moves almost a month (within the
  // session's life): a resend whose first answer was lost still succeeds,
  // before any other check (even of its headers), and stores nothing new.
  ASSERT_EQ(
      service_.call("POST", "/missions/" + mission_ + "/status", json{{"to", "ANNULEE"}}, owner_).status,
      200);
  service_.call("POST", "/dev/clock", json{{"advanceSeconds", 29 * 24 * 3600}});
  // For a new report this capture time would be refused with DATE_INVALIDE. The success shows that
  // the stored identifier and the equal bytes are recognised first.
  const Answer again = send(mission_, jpeg_of_size(1600, 1200), "image/jpeg", karim_token_,
                            {{"x-report-id", kReportId}, {"x-captured-at", "garbage"}});
  ASSERT_EQ(again.status, 200) << again.body;
  json answered = again.data();
  // The server's time is the one member that has to differ, since the clock moved by 29 days.
  // Everything else must be as in the first answer.
  answered.erase("serverTime");
  json expected = report;
  expected.erase("serverTime");
  EXPECT_EQ(answered, expected);
  EXPECT_EQ(stored_reports(), 1);

  // Were the capitals taken for another identifier, this would be a new report for a closed
  // mission and would be refused.
  const std::string upper_case = "3F2A6C1E-9B4D-4E8A-8C3F-1A2B3C4D5E6F";
  EXPECT_EQ(send(mission_, jpeg_of_size(1600, 1200), "image/jpeg", karim_token_,
                 {{"x-report-id", upper_case}, {"x-captured-at", now_text()}})
                .status,
            200)
      << "the same identifier in capitals";

  // Still open and assigned to both workers, so that in the last two rows neither the status of
  // the mission nor the right to send can be the cause of the refusal.
  const std::string open = create({{"title", "Autre"}, {"assignees", {karim_, ines_}}});
  // A height of 1199 instead of 1200 changes a single byte (0x04AF against 0x04B0), which is
  // enough for a conflict. That row goes to the closed mission and still expects CONFLIT, not
  // FERMEE: the identifier is looked up before the status.
  const std::vector<std::tuple<const char*, std::string, std::string, std::string>> conflicts = {
      {"other bytes", mission_, jpeg_of_size(1600, 1199), karim_token_},
      {"another mission", open, jpeg_of_size(1600, 1200), karim_token_},
      {"another author", open, jpeg_of_size(1600, 1200), ines_token_},
  };
  for (const auto& [what, mission, bytes, token] : conflicts) {
    const Answer answer = send(mission, bytes, "image/jpeg", token,
                               {{"x-report-id", kReportId}, {"x-captured-at", now_text()}});
    EXPECT_EQ(answer.status, 409) << what;
    // The code matters here as much as the status, since a closed mission answers 409 too.
    EXPECT_EQ(answer.error(), "CONFLIT") << what;
  }
  // Still the first report alone: a conflicting send neither replaces it nor adds another.
  EXPECT_EQ(stored_reports(), 1);

  const std::string fresh = "6a5b4c3d-2e1f-4a0b-9c8d-7e6f5a4b3c2d";
  const Answer closed = send_photo(fresh, karim_token_);
  EXPECT_EQ(closed.status, 409);
  EXPECT_EQ(closed.error(), "FERMEE") << "a new report for a closed mission";
}

TEST_F(FieldReports, TooManyReportsInAShortTimeArePausedWithADelay) {
  for (int i = 0; i < 30; ++i) {
    char id[37];
    // The prefix has 24 characters and the number is padded to 12 digits, 36 in all, plus the
    // final zero of the string: hence the 37. For i = 7 the identifier ends in 000000000007, which
    // is sent again below.
    std::snprintf(id, sizeof id, "3f2a6c1e-9b4d-4e8a-8c3f-%012d", i);
    ASSERT_EQ(send_photo(id, karim_token_).status, 200) << i;
  }
  // The 31st report, under an identifier not used so far, so it can't pass as a resend.
  const Answer paused = send_photo("3f2a6c1e-9b4d-4e8a-8c3f-999999999999", karim_token_);
  EXPECT_EQ(paused.status, 429);
  EXPECT_EQ(paused.error(), "TROP_D_ENVOIS");
  const int delay = std::stoi(paused.header("retry-after"));
  EXPECT_GE(delay, 1);
  EXPECT_LE(delay, 60);
  // Both this send and the owner's must come before the clock moves: they show what still passes
  // while Karim is paused.
  EXPECT_EQ(send_photo("3f2a6c1e-9b4d-4e8a-8c3f-000000000007", karim_token_).status, 200)
      << "a resend is not counted";
  EXPECT_EQ(send_photo("3f2a6c1e-9b4d-4e8a-8c3f-999999999998", owner_).status, 200) << "counted per user";
  // One second more than the longest delay allowed above, so the pause is over whatever delay was
  // announced.
  service_.call("POST", "/dev/clock", json{{"advanceSeconds", 61}});
  // The identifier refused earlier is accepted now, so the worker can simply send the same report
  // again.
  EXPECT_EQ(send_photo("3f2a6c1e-9b4d-4e8a-8c3f-999999999999", karim_token_).status, 200);
}

}  // namespace
}  // namespace ardoxa::testing
