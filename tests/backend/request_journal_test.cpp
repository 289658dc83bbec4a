/*
 * Checks what an operator gets to read about the requests that a backend serves: a line at once
 * for a refusal, and a count by endpoint and code when a period ends. The tests give a backend, or
 * a bare RequestJournal, a writer that appends to a Lines, then send requests and search what was
 * collected. Destroying the backend or the journal writes the counts of the period still running,
 * so a test ends it early instead of waiting a minute, and the Lines has to outlive it.
 */
#include "backend/request_journal.h"

#include <httplib.h>

#include <thread>

#include "backend/backend_fixture.h"
#include "backend/service.h"

namespace biluo {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The lines that a backend gives its operator, from whichever thread writes them.
class Lines {
 public:
  // Captures this, so the Lines must stay in place and outlive whatever holds the writer.
  RequestJournal::Writer Writer() {
    return [this](std::string_view line) {
      const std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    };
  }
  // Returns a copy, so expectations can search it without the lock while other threads go on
  // writing.
  std::vector<std::string> Taken() {
    const std::lock_guard lock(mutex_);
    return lines_;
  }
  // Waits a while for that many lines.
  bool Holds(size_t count) {
    for (auto waited = 0ms; waited < 5s; waited += 10ms) {
      if (Taken().size() >= count) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // Waits a while for a line that holds `text`.
  bool Arrives(std::string_view text) {
    for (auto waited = 0ms; waited < 5s; waited += 10ms) {
      for (const std::string& line : Taken()) {
        if (line.find(text) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

class JournalTest : public BackendTest {
 protected:
  JournalTest() {
    backend.reset();
    backend.emplace(folder.path(), Options({.throwaway = true, .journal = journal.Writer()}));
  }
  // Its last count is written as it ends.
  ~JournalTest() override { backend.reset(); }

  // Destroyed before the members of BackendTest, the backend among them. The destructor therefore
  // ends the backend first, or its last counts would go to a Lines that is gone.
  Lines journal;
};

TEST_P(JournalTest, CountsEachEndpointByOutcomeAndTellsOfRefusalsWithoutAnySecret) {
  const PGData ann = Join("ann");
  ASSERT_EQ(ann.code, kSuccess);
  EXPECT_EQ(Update("ann", ann.token, PGSave{.playerData1 = "saved"}).code, kSuccessText);
  EXPECT_EQ(Login("nobody", "whatever").code, 404);
  constexpr char kGuesser[] = "2001:db8:1:2:3:4:5:6";
  // Five wrong guesses get 401 and the sixth 429. With ann's two good logins and the unknown
  // account they make the nine logins summed up below.
  for (int guess = 0; guess < Throttle::kGuesses; ++guess) {
    Call<PGData>("login", PlayerData{.account = "ann", .password = Cat("guess", guess), .areaId = 1}, kGuesser);
  }
  EXPECT_EQ(Call<PGData>("login", PlayerData{.account = "ann", .password = "guess", .areaId = 1}, kGuesser).code, 429);
  // Packs small but unpacks to one byte over the bound, so the 413 comes from the unpacked size.
  const PGSave bomb{.playerData1 = EncryptionCode::CompressString(std::string(kMaxUnpackedSaveBytes + 1, 'a'))};
  EXPECT_EQ(Update("ann", Login("ann", "secret-ann").token, bomb).code, "413");

  EXPECT_THAT(journal.Taken(),
              Contains(AllOf(HasSubstr("\"login\" from 2001:db8:1:2::/64 refused (429)"), HasSubstr("passwords"))));
  EXPECT_THAT(journal.Taken(), Contains(HasSubstr("\"update\" from 10.0.0.1 refused (413)")));
  EXPECT_THAT(journal.Taken(), Not(Contains(HasSubstr("refused (401)")))) << "a wrong password is the player's own";
  EXPECT_THAT(journal.Taken(), Not(Contains(HasSubstr("in the last minute")))) << "before the minute is up";

  backend.reset();  // ends the minute
  const std::vector<std::string> lines = journal.Taken();
  EXPECT_THAT(lines, Contains(HasSubstr("\"login\" in the last minute: 9 (200: 2, 401: 5, 404: 1, 429: 1)")));
  EXPECT_THAT(lines, Contains(HasSubstr("\"role\" in the last minute: 1 (200: 1)")));
  EXPECT_THAT(lines, Contains(HasSubstr("\"update\" in the last minute: 2 (200: 1, 413: 1)")));
  // The account name counts as a secret too: no line may hold the letters "ann", not even inside
  // another word.
  for (const std::string& line : lines) {
    for (const std::string& secret : {std::string("ann"), std::string("secret-ann"), ann.token}) {
      EXPECT_THAT(line, Not(HasSubstr(secret)));
    }
  }
}

TEST(RequestJournal, SumsUpEveryPeriodWhileItServesAndTellsOfBodiesTooLargeToRead) {
  Lines journal;
  const TemporaryFolder folder;
  Backend backend(folder.path(), {.throwaway = true, .journal = journal.Writer()});
  httplib::Client client("127.0.0.1", backend.Listen("127.0.0.1", 0));
  client.Post("/update", std::string(kMaxBodyBytes + 1, '{'), "application/x-www-form-urlencoded");
  EXPECT_TRUE(journal.Arrives("a request from 127.0.0.1 refused (413)"));

  Lines ticks;
  {
    RequestJournal often(ticks.Writer(), 10ms);
    for (const size_t lines : {1u, 2u}) {
      often.Record("time", kSuccess, "10.0.0.1");
      // Waits for the line before recording again, which puts the two records into different
      // periods.
      EXPECT_TRUE(ticks.Holds(lines));
    }
    // Leaves room for several empty periods; ElementsAre then proves that neither they nor the
    // journal's end added a line.
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_THAT(ticks.Taken(), testing::ElementsAre(HasSubstr("\"time\" in the last minute: 1 (200: 1)"),
                                                  HasSubstr("\"time\" in the last minute: 1 (200: 1)")))
      << "each period counts its own, and one in which nothing came says nothing";
}

// A full disk refuses every write: the operator reads of it once at once, and once a minute with the count.
TEST(RequestJournal, TellsOfARefusalOnceAPeriodWithItsCountAndWhereTheDatabaseIs) {
  Lines lines;
  {
    RequestJournal journal(lines.Writer(), RequestJournal::kPeriod,
                           [] { return std::string("data folder /srv: 0 MiB free"); });
    for (int refusal = 0; refusal < 500; ++refusal) journal.Record("update", 500, Cat("10.0.0.", refusal % 200));
    journal.Record("login", 429, "10.0.0.1");
    EXPECT_THAT(lines.Taken(), testing::ElementsAre(AllOf(HasSubstr("\"update\" from 10.0.0.0 refused (500)"),
                                                          HasSubstr("(data folder /srv: 0 MiB free)")),
                                                    HasSubstr("\"login\" from 10.0.0.1 refused (429)")));
  }
  EXPECT_THAT(lines.Taken(), Contains(AllOf(HasSubstr("\"update\" refused (500) 499 more times in the last minute"),
                                            HasSubstr("data folder /srv: 0 MiB free"))));
  EXPECT_THAT(lines.Taken(), Not(Contains(HasSubstr("\"login\" refused (429)")))) << "it came once";
  EXPECT_EQ(lines.Taken().size(), 5u) << "two at once, the count, and the minute's summary of each endpoint";
}

ON_EVERY_ENGINE(JournalTest);

}  // namespace
}  // namespace biluo
