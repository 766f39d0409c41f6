// The accountant export: a real ZIP with its "Lisez-moi" page.
#include <gtest/gtest.h>

#include <zip.h>

#include <future>
#include <map>

#include "domains/export/accountant_export.h"
#include "http/api_error.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Opens the accountant export with libzip and checks its content, its periods, its access rules
// and its limit of one at a time. unzip() turns the response body into a map from entry name to
// content, which the tests search for files and sentences. The last test holds an export halfway
// through the /dev endpoints to make the overlap certain.
std::map<std::string, std::string> unzip(const std::string& bytes) {
  std::map<std::string, std::string> files;
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It does not copy it either, so bytes must stay
  // alive until the archive is closed.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  // ZIP_CHECKCONS adds stricter consistency checks on opening, so a damaged archive fails here.
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    // The archive takes over the source only when opening succeeds. After a failure it is still
    // ours to free, and freeing null does nothing.
    zip_source_free(source);
    zip_error_fini(&error);
    // An empty map makes the tests' lookups fail, so a bad ZIP needs no separate error.
    return files;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    // Sized from the uncompressed length. A folder is an entry of length 0 whose name ends with a
    // slash, and it appears in the map under that name.
    std::string content(stat.size, '\0');
    if (zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) {
      zip_fread(file, content.data(), content.size());
      zip_fclose(file);
    }
    files[stat.name] = content;
  }
  zip_close(archive);
  zip_error_fini(&error);
  return files;
}

TEST(AccountantExport, PeriodsAreAMonthOrAYear) {
  const auto month = accountant_export::period_of(std::string("2024-02"), std::nullopt);
  EXPECT_EQ(month.label, "février 2024");
  // 2024 is a leap year, so a fixed 28 days for February would fail here.
  EXPECT_EQ(month.last_day, "2024-02-29");
  EXPECT_EQ(accountant_export::period_of(std::nullopt, std::string("2025")).last_day, "2025-12-31");
  // Exactly one of the two must be given: neither and both are refused, like a month without its
  // leading zero.
  for (const auto& [month_text, year_text] : std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>{
           {std::nullopt, std::nullopt}, {"2025-13", std::nullopt}, {"2025-1", std::nullopt}, {"1999-12", std::nullopt},
           {std::nullopt, "25"}, {"2025-01", "2025"}, {"2025-01' OR 1=1", std::nullopt}}) {
    EXPECT_THROW(accountant_export::period_of(month_text, year_text), ApiError);
  }
}

TEST(AccountantExport, ZipHoldsTheReadmeAndTheTables) {
  TestService service("demo");
  const std::string token = service.sign_in("demo@ardoxa.test");
  const Answer answer = service.call("GET", "/exports/accountant.zip?month=2026-03", std::nullopt, token);
  ASSERT_EQ(answer.status, 200);
  EXPECT_EQ(answer.header("Content-Type"), "application/zip");
  const auto files = unzip(answer.body);
  ASSERT_TRUE(files.contains("Lisez-moi.txt"));
  EXPECT_TRUE(files.contains("factures-emises.csv"));
  EXPECT_TRUE(files.contains("factures-recues.csv"));
  // Folders are left out unless asked for. The yearly export below passes folders=1 and does
  // contain this entry.
  EXPECT_FALSE(files.contains("Dossiers administratifs/"));
  const std::string& readme = files.at("Lisez-moi.txt");
  EXPECT_NE(readme.find("Menuiserie Démo"), std::string::npos);
  EXPECT_NE(readme.find("mars 2026"), std::string::npos);
  EXPECT_NE(readme.find("Ce qui manque"), std::string::npos);
  EXPECT_NE(readme.find("Les dossiers administratifs ne sont pas joints."), std::string::npos);

  const auto yearly = unzip(service.call("GET", "/exports/accountant.zip?year=2025&folders=1", std::nullopt, token).body);
  EXPECT_TRUE(yearly.contains("Dossiers administratifs/"));
  EXPECT_NE(yearly.at("Lisez-moi.txt").find("année 2025"), std::string::npos);
}

TEST(AccountantExport, RefusesBadQueriesAndFieldUsers) {
  TestService service;
  const std::string owner = service.new_owner("x@b.fr");
  // A bad folders value shares the code of a bad period.
  for (const std::string query : {"", "?month=2026-3", "?year=2026&month=2026-01", "?month=2026-01&folders=yes"}) {
    const Answer answer = service.call("GET", "/exports/accountant.zip" + query, std::nullopt, owner);
    EXPECT_EQ(answer.status, 400) << query;
    EXPECT_EQ(answer.error(), "PERIODE_INVALIDE") << query;
  }
  const auto [id, field_token] = service.new_field_user(owner, "Inès");
  // A valid session with the wrong role gets 403, whereas the request below, without a token, gets
  // 401.
  EXPECT_EQ(service.call("GET", "/exports/accountant.zip?year=2026", std::nullopt, field_token).status, 403);
  EXPECT_EQ(service.call("GET", "/exports/accountant.zip?year=2026").status, 401);
}

TEST(AccountantExport, OneExportAtATimePerOrganisation) {
  TestService service;
  const std::string owner = service.new_owner("x@b.fr");
  const std::string other = service.new_owner("y@b.fr", "Autre");
  // Set before the export starts, so that the export is sure to stop at the hold.
  service.call("POST", "/dev/hold", json{{"operation", "exportAccountant"}});
  // std::launch::async forces a separate thread. A deferred call would run only at get(), and the
  // two exports would never overlap.
  auto first = std::async(std::launch::async, [&] {
    return service.call("GET", "/exports/accountant.zip?year=2026", std::nullopt, owner);
  });
  // Waits until the first export is really held, for at most about 500 × 5 ms = 2.5 seconds.
  // Without this, the second request could arrive first.
  for (int i = 0; i < 500; ++i) {
    const json holds = service.call("GET", "/dev/hold").data()["holds"];
    if (!holds.empty() && holds[0]["waiting"] == 1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asks for another period on purpose: the limit is on the organisation, whatever the export
  // covers.
  const Answer second = service.call("GET", "/exports/accountant.zip?month=2026-01", std::nullopt, owner);
  EXPECT_EQ(second.status, 429);
  EXPECT_EQ(second.error(), "EXPORT_EN_COURS");
  EXPECT_FALSE(second.header("Retry-After").empty());
  // Another organisation gets its export while the first one is still held.
  EXPECT_EQ(service.call("GET", "/exports/accountant.zip?year=2026", std::nullopt, other).status, 200);
  // Must come before get(), which would otherwise wait for an export that is still held.
  service.call("POST", "/dev/release", json{{"operation", "exportAccountant"}});
  EXPECT_EQ(first.get().status, 200);
  // The finished export has given up its place, so the owner can start another.
  EXPECT_EQ(service.call("GET", "/exports/accountant.zip?month=2026-01", std::nullopt, owner).status, 200);
}

}  // namespace
}  // namespace ardoxa::testing
