// The author register file without windows: its form, the password kept only as a salted hash,
// the register made on demand, the registers it refuses, and the rules of a name in the list.
#include <gtest/gtest.h>

#include "common/cp1253.h"
#include "report/author_register.h"
#include "test_support.h"

namespace flumen::report {
namespace {

using testing::TempFolder;

const std::string kPassword = "Μυστικό 42";

AuthorRegister Protected(std::vector<std::string> names, const std::string& password = kPassword) {
  AuthorRegister authors{std::move(names), {}};
  EXPECT_TRUE(HashPassword(password, authors.password));
  return authors;
}

bool Contains(const std::string& bytes, const std::string& part) { return bytes.find(part) != std::string::npos; }

TEST(AuthorRegister, NamesAreKeptInClearInListOrderAndThePasswordOnlyAsASaltedHash) {
  TempFolder dir;
  const StudyState state = dir.State();
  const AuthorRegister authors = Protected({"Γ. Παπαδόπουλος", "Α. Νικολάου", "Γ. Παπαδόπουλος"});
  ASSERT_EQ(WriteAuthorRegister(state, authors), RegisterStatus::Ok);
  const std::string bytes = dir.ReadBytes("CLIENTS.VOR");
  EXPECT_EQ(bytes.size(), 400u);  // a header record, then 100 bytes a name
  EXPECT_TRUE(Contains(bytes, Utf8ToCp1253("Α. Νικολάου")));
  // Nothing of the password: not as typed, not in the register's code page, not reversed, not
  // its hash without salt.
  for (const std::string& form : {kPassword, Utf8ToCp1253(kPassword), std::string(kPassword.rbegin(), kPassword.rend()),
                                  std::string("Μυστικό"), Utf8ToCp1253("Μυστικό")})
    EXPECT_FALSE(Contains(bytes, form));

  AuthorRegister read;
  ASSERT_EQ(ReadAuthorRegister(state, read), RegisterStatus::Ok);
  EXPECT_EQ(read.names, authors.names);
  EXPECT_EQ(read.password, authors.password);
  // The same password hashes differently every time.
  EXPECT_NE(Protected({"x"}).password.hash, authors.password.hash);
  EXPECT_NE(Protected({"x"}).password.salt, authors.password.salt);
}

TEST(AuthorRegister, ThePasswordMatchesOnlyAsTypedBlanksAside) {
  const PasswordHash stored = Protected({"x"}).password;
  const std::pair<std::string, bool> cases[] = {{kPassword, true},        {"  " + kPassword + " ", true},
                                                {"μυστικό 42", false},    {"Μυστικό 43", false},
                                                {"Μυστικό42", false},     {"", false}};
  for (const auto& [typed, matches] : cases) EXPECT_EQ(PasswordMatches(stored, typed), matches) << typed;
  // A register without a password takes only an empty one.
  EXPECT_TRUE(PasswordMatches(PasswordHash{}, "   "));
  EXPECT_FALSE(PasswordMatches(PasswordHash{}, "x"));
  PasswordHash none;
  EXPECT_TRUE(HashPassword("   ", none));
  EXPECT_FALSE(none.IsSet());
}

TEST(AuthorRegister, AMissingRegisterIsMadeOnDemandWithOneNameAndNoPassword) {
  TempFolder dir;
  const StudyState state = dir.State();
  AuthorRegister read;
  EXPECT_EQ(ReadAuthorRegister(state, read), RegisterStatus::Missing);
  EXPECT_FALSE(std::filesystem::exists(dir / "CLIENTS.VOR"));  // reading never creates it
  ASSERT_EQ(OpenAuthorRegister(state, " Γ. Παπαδόπουλος ", read), RegisterStatus::Ok);
  EXPECT_EQ(read.names, std::vector<std::string>{"Γ. Παπαδόπουλος"});
  EXPECT_FALSE(read.IsProtected());
  AuthorRegister again;
  ASSERT_EQ(ReadAuthorRegister(state, again), RegisterStatus::Ok);
  EXPECT_EQ(again.names, read.names);
  // Never made with an empty name.
  std::filesystem::remove(dir / "CLIENTS.VOR");
  EXPECT_EQ(OpenAuthorRegister(state, "   ", read), RegisterStatus::Missing);
  EXPECT_FALSE(std::filesystem::exists(dir / "CLIENTS.VOR"));
  // One that is there is opened as it is.
  ASSERT_EQ(WriteAuthorRegister(state, Protected({"Α", "Β"})), RegisterStatus::Ok);
  ASSERT_EQ(OpenAuthorRegister(state, "Γ", read), RegisterStatus::Ok);
  EXPECT_EQ(read.names, (std::vector<std::string>{"Α", "Β"}));
  EXPECT_TRUE(read.IsProtected());
}

TEST(AuthorRegister, RegistersItCannotUseAreRefusedNotGuessed) {
  const std::string good = EncodeAuthorRegister(Protected({"Α"}));
  std::string hugeCount = good;
  hugeCount[13] = '\x7f';  // an iteration count no register carries
  std::string oldScrambled = std::string("\x01\x00", 2);
  for (int i = 0; i < 98; ++i) oldScrambled += static_cast<char>(i * 37 + 11);
  const std::pair<std::string, RegisterStatus> cases[] = {
      {"", RegisterStatus::Empty},
      {good.substr(0, 100), RegisterStatus::Empty},  // a header and no name
      {oldScrambled + oldScrambled, RegisterStatus::NotRecognised},
      {std::string(300, ' '), RegisterStatus::NotRecognised},
      {good.substr(0, 150), RegisterStatus::Damaged},
      {hugeCount, RegisterStatus::Damaged},
      {good, RegisterStatus::Ok}};
  for (const auto& [bytes, status] : cases) {
    AuthorRegister read;
    EXPECT_EQ(DecodeAuthorRegister(bytes, read), status) << bytes.size();
    if (status != RegisterStatus::Ok) {
      EXPECT_TRUE(read.names.empty());
    }
  }
  // Each is reported with the register's name.
  ScriptedPresenter presenter;
  ReportRegisterProblem(presenter, RegisterStatus::NotRecognised);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_TRUE(Contains(presenter.shown[0].text, "CLIENTS.VOR"));
}

TEST(AuthorRegister, ANameMustBeStorableAndNotInTheListAlready) {
  const std::vector<std::string> names = {"Γ. Παπαδόπουλος", "A. Smith"};
  struct Case {
    std::string name;
    int except;
    NameProblem problem;
  };
  const Case cases[] = {{"", -1, NameProblem::Empty},
                        {"    ", -1, NameProblem::Empty},
                        {"Γ. Παπαδόπουλος", -1, NameProblem::Duplicate},
                        {" A. Smith ", -1, NameProblem::Duplicate},
                        {"A. Smith", 1, NameProblem::None},  // a correction that keeps its own name
                        {"a. smith", -1, NameProblem::None},
                        {std::string(78, 'x'), -1, NameProblem::None},
                        {std::string(79, 'x'), -1, NameProblem::TooLong},
                        {"Ζ. 東京", -1, NameProblem::NotStorable}};
  for (const Case& c : cases) EXPECT_EQ(CheckAuthorName(names, c.name, c.except), c.problem) << c.name;
}

TEST(AuthorRegister, ADragMovesOneNameToTheDropPlace) {
  const std::vector<std::string> four = {"1", "2", "3", "4"};
  struct Case {
    int from, to;
    std::vector<std::string> order;
  };
  const Case cases[] = {{0, 2, {"2", "3", "1", "4"}}, {3, 1, {"1", "4", "2", "3"}}, {1, 1, four}, {0, 7, four}};
  for (const Case& c : cases) {
    std::vector<std::string> names = four;
    MoveName(names, c.from, c.to);
    EXPECT_EQ(names, c.order) << c.from << "->" << c.to;
  }
}

}  // namespace
}  // namespace flumen::report
