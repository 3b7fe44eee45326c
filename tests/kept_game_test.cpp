// The kept game: the record's bytes and what the decoder makes of bad ones, the file it is kept
// in (safe writes, files set aside, the lock), and the game kept, offered and resumed on the
// virtual clock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "frontends/common/kept/kept_game_file.h"
#include "game/kept_game.h"
#include "game/kept_games.h"
#include "play/game_end.h"
#include "play/game_loop.h"
#include "support/line_script_backend.h"

namespace ashwicket {
namespace {

namespace fs = std::filesystem;

// A game partway through: room 10, two items carried, 754,320 ms left of a 30-minute limit; its
// exact record is spelled out in the first test, where the carried items read 00101.
KeptGame Sample() {
  KeptGame game;
  game.room = 10;
  game.carried[Item::Doll] = true;
  game.carried[Item::Ring] = true;
  game.left_ms = 754320;
  game.limitMinutes = 30;
  return game;
}

// ---- The record's bytes ----

TEST(KeptGameRecord, EveryRecordComesBackAsItWasKept) {
  // Besides Sample, the fullest record the decoder accepts (room 18, every item, 999 minutes with
  // all of them left) and the smallest (room 1, 1 ms left of a 1-minute limit); each must decode
  // to a game equal to the one encoded.
  std::vector<KeptGame> games = {Sample()};
  KeptGame everything;
  everything.room = 18;
  for (const Item item : kAllItems) everything.carried[item] = true;
  everything.left_ms = 999 * 60000;
  everything.limitMinutes = 999;
  games.push_back(everything);
  KeptGame lastMoment;
  lastMoment.room = 1;
  lastMoment.left_ms = 1;
  lastMoment.limitMinutes = 1;
  games.push_back(lastMoment);
  for (const KeptGame& game : games) {
    const std::string bytes = EncodeKeptGame(game);
    const DecodedKeptGame decoded = DecodeKeptGame(bytes);
    ASSERT_TRUE(decoded.game) << bytes;
    EXPECT_EQ(*decoded.game, game) << bytes;
  }
  // The record is a fixed header, one field per line, then a check line holding the CRC-32 of
  // every byte before it as eight lowercase hex digits.
  EXPECT_EQ(EncodeKeptGame(Sample()),
            "ashwicket kept game\nversion 1\nroom 10\ncarried 00101\nleft_ms 754320\n"
            "limit_min 30\ncheck " +
                [] {
                  // Width and fill pad a CRC below 0x10000000 with leading zeros, so the check
                  // always has eight digits.
                  std::ostringstream hex;
                  hex << std::hex;
                  hex.width(8);
                  hex.fill('0');
                  hex << Crc32("ashwicket kept game\nversion 1\nroom 10\ncarried 00101\n"
                               "left_ms 754320\nlimit_min 30\n");
                  return hex.str();
                }() +
                "\n");
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926U);  // the check value every CRC-32 shares
}

// The record as written, with its check made anew over whatever body is given.
std::string WithCheck(const std::string& body) {
  // Because the check here always matches, the decoder gets past it and judges the fields
  // themselves; that is how the cases below reach OtherVersion or Impossible rather than stopping
  // at Damaged.
  std::ostringstream hex;
  hex << std::hex;
  hex.width(8);
  hex.fill('0');
  hex << Crc32(body);
  return body + "check " + hex.str() + "\n";
}

TEST(KeptGameRecord, BadBytesAreToldApartByWhatIsWrong) {
  const std::string good = EncodeKeptGame(Sample());
  const std::string head = "ashwicket kept game\nversion 1\n";
  std::string flipped = good;
  // The head is 30 bytes, and offset 5 of "room 10\n" is the '1'; flipping its low bit makes it
  // '0', so the line reads "room 00" under the old check.
  flipped[head.size() + 5] ^= 0x01;  // the room's number
  std::string badCheck = good;
  // The byte before the final newline is the check's last hex digit; swapping it between '0' and
  // '1' guarantees a different digit.
  badCheck[badCheck.size() - 2] = badCheck[badCheck.size() - 2] == '0' ? '1' : '0';
  // Damaged means the check or the layout is wrong; Impossible means a well-formed, correctly
  // checked record whose values cannot be. For example, 1,800,001 ms is one more than a 30-minute
  // limit allows (30 × 60,000), and room 0, room 19 and a limit of 1000 fall outside the ranges.
  const struct {
    const char* what;
    std::string bytes;
    KeptGameProblem problem;
  } cases[] = {
      {"nothing", "", KeptGameProblem::Empty},
      {"a picture", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", KeptGameProblem::Foreign},
      {"someone's notes", "shopping: eggs, milk\n", KeptGameProblem::Foreign},
      {"a header cut short", "ashwicket kep", KeptGameProblem::CutShort},
      {"cut after the version", head, KeptGameProblem::CutShort},
      {"cut in the check", good.substr(0, good.size() - 4), KeptGameProblem::CutShort},
      {"a later version", WithCheck("ashwicket kept game\nversion 2\nroom 1\n"),
       KeptGameProblem::OtherVersion},
      {"a bit flipped in the room", flipped, KeptGameProblem::Damaged},
      {"a wrong check", badCheck, KeptGameProblem::Damaged},
      {"more after the check", good + "x", KeptGameProblem::Damaged},
      {"a line missing", WithCheck(head + "room 1\ncarried 00000\nleft_ms 5\n"),
       KeptGameProblem::Damaged},
      {"a leading zero", WithCheck(head + "room 01\ncarried 00000\nleft_ms 5\nlimit_min 30\n"),
       KeptGameProblem::Damaged},
      {"room 0", WithCheck(head + "room 0\ncarried 00000\nleft_ms 5\nlimit_min 30\n"),
       KeptGameProblem::Impossible},
      {"room 19", WithCheck(head + "room 19\ncarried 00000\nleft_ms 5\nlimit_min 30\n"),
       KeptGameProblem::Impossible},
      {"no time left", WithCheck(head + "room 3\ncarried 00000\nleft_ms 0\nlimit_min 30\n"),
       KeptGameProblem::Impossible},
      {"more time than the limit",
       WithCheck(head + "room 3\ncarried 00000\nleft_ms 1800001\nlimit_min 30\n"),
       KeptGameProblem::Impossible},
      {"a limit too long",
       WithCheck(head + "room 3\ncarried 00000\nleft_ms 5\nlimit_min 1000\n"),
       KeptGameProblem::Impossible},
  };
  // Each bad input must give no game and exactly the problem its case names.
  for (const auto& bad : cases) {
    const DecodedKeptGame decoded = DecodeKeptGame(bad.bytes);
    EXPECT_FALSE(decoded.game) << bad.what;
    EXPECT_EQ(decoded.problem, bad.problem) << bad.what;
  }
}

// Every strict prefix must read as cut short, except the empty one, which reads as Empty.
TEST(KeptGameRecord, NoCutOrSingleChangedByteReadsAsAGame) {
  const std::string good = EncodeKeptGame(Sample());
  for (std::size_t size = 0; size < good.size(); ++size) {
    const DecodedKeptGame decoded = DecodeKeptGame(good.substr(0, size));
    EXPECT_FALSE(decoded.game) << size;
    EXPECT_TRUE(decoded.problem == KeptGameProblem::CutShort ||
                decoded.problem == KeptGameProblem::Empty)
        << "cut at " << size;
  }
  for (std::size_t at = 0; at < good.size(); ++at) {
    // Three bits per byte, low, middle and high, flipped one at a time across the whole record;
    // none may still decode to a game.
    for (const unsigned char bit : {0x01, 0x10, 0x80}) {
      std::string changed = good;
      changed[at] = static_cast<char>(changed[at] ^ bit);
      EXPECT_FALSE(DecodeKeptGame(changed).game) << "byte " << at << " bit " << int{bit};
    }
  }
}

// ---- The file ----

// A folder of the test's own, removed after it.
class KeptFolder : public ::testing::Test {
 protected:
  // mkdtemp fills in the X's in place and makes the folder; the state folder under it is left
  // unmade, so the code under test has to create it, nested two levels down.
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "ashwicket-kept-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    root_ = name;
    folder_ = (root_ / "state" / "ashwicket").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string PathOf(std::string_view name) const { return (fs::path(folder_) / name).string(); }
  void Put(std::string_view name, const std::string& bytes) const {
    fs::create_directories(folder_);
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  // Gives nullopt when the file cannot be opened, so a missing file can be told from an empty one.
  std::optional<std::string> Get(std::string_view name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  fs::path root_;
  std::string folder_;
};

TEST_F(KeptFolder, AGameKeptIsOfferedByTheNextRunAndDroppedForGood) {
  {
    // An empty second argument gives no reason; the nowhere case below shows what a non-empty one
    // does when there is no folder.
    KeptGameFile first(folder_, "");
    EXPECT_FALSE(first.Offered());
    EXPECT_TRUE(first.Notices().empty());
    first.Keep(Sample());
  }
  EXPECT_EQ(Get("kept-game"), EncodeKeptGame(Sample()));
  // The folder made for the kept game must be readable, writable and searchable by its owner
  // alone.
  EXPECT_EQ((fs::status(folder_).permissions() & fs::perms::all), fs::perms::owner_all);
  {
    KeptGameFile second(folder_, "");
    ASSERT_TRUE(second.Offered());
    EXPECT_EQ(*second.Offered(), Sample());
    // Drop removes the file itself, so the third run is offered nothing.
    second.Drop();
    EXPECT_FALSE(second.Offered());
  }
  EXPECT_FALSE(Get("kept-game"));
  KeptGameFile third(folder_, "");
  EXPECT_FALSE(third.Offered());
}

// A leftover kept-game.new is ignored when reading; while a folder occupies that name, the new
// record cannot be written, so Keep must leave the old kept-game exactly as it was.
TEST_F(KeptFolder, AWriteThatFailsLeavesTheGameKeptBeforeWhole) {
  Put("kept-game", EncodeKeptGame(Sample()));
  // What a write cut short by a crash leaves: the new file beside the old, half written.
  Put("kept-game.new", EncodeKeptGame(Sample()).substr(0, 30));
  {
    KeptGameFile kept(folder_, "");
    ASSERT_TRUE(kept.Offered());
    EXPECT_EQ(*kept.Offered(), Sample());
  }
  // A write that cannot finish: the new file cannot be made where a folder stands.
  fs::remove(PathOf("kept-game.new"));
  fs::create_directory(PathOf("kept-game.new"));
  {
    KeptGameFile kept(folder_, "");
    KeptGame moved = Sample();
    moved.room = 4;
    kept.Keep(moved);
  }
  EXPECT_EQ(Get("kept-game"), EncodeKeptGame(Sample()));
}

// Byte 34 of the record is the space after "room", so the damaged case reads "room210".
TEST_F(KeptFolder, AFileThatCannotBeReadIsSetAsideNamedAndNeverDeleted) {
  const std::string head = "ashwicket kept game\nversion 1\n";
  // One byte changed (written so, not with replace(), which gcc 12 at -O3 wrongly warns of).
  const auto withByte = [](std::string bytes, std::size_t at, char byte) {
    bytes.at(at) = byte;
    return bytes;
  };
  const struct {
    std::string bytes;
    std::string reason;
  } bad[] = {
      {"", "empty"},
      {"{\"room\": 3}", "not a kept game"},
      {EncodeKeptGame(Sample()).substr(0, 50), "cut short"},
      {WithCheck("ashwicket kept game\nversion 7\n"), "another version"},
      {withByte(EncodeKeptGame(Sample()), 34, '2'), "damaged"},
  };
  int n = 0;
  for (const auto& file : bad) {
    ++n;
    Put("kept-game", file.bytes);
    KeptGameFile kept(folder_, "");
    EXPECT_FALSE(kept.Offered()) << file.reason;
    // Earlier set-aside files stay in the folder, so each new one needs a fresh name: the first is
    // kept-game.bad, and the n-th after it is kept-game.bad-n, such as kept-game.bad-2.
    const std::string aside = n == 1 ? "kept-game.bad" : "kept-game.bad-" + std::to_string(n);
    ASSERT_EQ(kept.Notices().size(), 1U) << file.reason;
    EXPECT_EQ(kept.Notices()[0],
              "The kept game is unreadable (" + file.reason + "): set aside as " + aside + ".");
    EXPECT_LT(kept.Notices()[0].size(), 80U) << "a line of the screen";
    // The file is moved aside byte for byte and the name kept-game is left free.
    EXPECT_EQ(Get(aside), file.bytes) << file.reason;
    EXPECT_FALSE(Get("kept-game"));
    // The new game is kept in its place.
    kept.Keep(Sample());
    EXPECT_EQ(Get("kept-game"), EncodeKeptGame(Sample()));
    // Removed so that the next case starts with only its own bad file.
    fs::remove(PathOf("kept-game"));
  }
}

// A plain file named state blocks the making of the folder; Keep and Drop must then do nothing,
// and that file must stay a regular file.
TEST_F(KeptFolder, AFolderThatCannotBeMadeIsSaidOnceAndNothingIsKept) {
  fs::create_directories(root_);
  std::ofstream(root_ / "state") << "a file where the folder would be";
  KeptGameFile kept(folder_, "");
  EXPECT_FALSE(kept.Offered());
  ASSERT_EQ(kept.Notices().size(), 1U);
  EXPECT_EQ(kept.Notices()[0].rfind("This game cannot be kept: cannot make ", 0), 0U)
      << kept.Notices()[0];
  kept.Keep(Sample());
  kept.Drop();
  EXPECT_TRUE(fs::is_regular_file(root_ / "state"));

  // With no folder at all, the reason given becomes the single notice, followed by a full stop.
  KeptGameFile nowhere("", "neither XDG_STATE_HOME nor HOME names a folder");
  EXPECT_EQ(nowhere.Notices(), std::vector<std::string>{
                                   "This game cannot be kept: neither XDG_STATE_HOME nor HOME "
                                   "names a folder."});
}

// The first file holds the folder's lock while it lives; the second is refused the offer, and its
// Keep and Drop must not touch the first game's record.
TEST_F(KeptFolder, ASecondGameAtOnceIsNotOfferedTheFirstOnesAndDoesNotOverwriteIt) {
  Put("kept-game", EncodeKeptGame(Sample()));
  auto first = std::make_unique<KeptGameFile>(folder_, "");
  ASSERT_TRUE(first->Offered());
  {
    KeptGameFile second(folder_, "");
    EXPECT_FALSE(second.Offered());
    EXPECT_EQ(second.Notices(),
              std::vector<std::string>{"Another game of Ashwicket is running: this one is not kept."});
    KeptGame other;
    other.left_ms = 1000;
    second.Keep(other);
    second.Drop();
  }
  EXPECT_EQ(Get("kept-game"), EncodeKeptGame(Sample()));
  first.reset();  // the first game ends (a crash would release its lock the same way)
  KeptGameFile third(folder_, "");
  // Once the first is destroyed, the lock is free and the record is offered again with no notice.
  EXPECT_TRUE(third.Offered());
  EXPECT_TRUE(third.Notices().empty());
}

TEST_F(KeptFolder, TheStateFolderFollowsXdgStateHomeThenHome) {
  // The environment is saved here and put back at the end, so later tests see it unchanged; a
  // variable that was unset before is unset again.
  const char* savedState = std::getenv("XDG_STATE_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string keepState = savedState ? savedState : "";
  const std::string keepHome = savedHome ? savedHome : "";
  const struct {
    const char* state;
    const char* home;
    std::string folder;
  } cases[] = {
      {"/x/state", "/home/p", "/x/state/ashwicket"},
      {"relative/state", "/home/p", "/home/p/.local/state/ashwicket"},
      {"", "/home/p", "/home/p/.local/state/ashwicket"},
      {nullptr, nullptr, ""},
  };
  // XDG_STATE_HOME is used only when it is absolute; when it is relative or empty the folder falls
  // back to HOME/.local/state; with neither set, the folder is empty and why holds the reason.
  for (const auto& c : cases) {
    c.state ? setenv("XDG_STATE_HOME", c.state, 1) : unsetenv("XDG_STATE_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    std::string why;
    EXPECT_EQ(kept_files::KeptFolder(why), c.folder) << (c.state ? c.state : "(none)");
    // why is filled exactly when no folder could be found.
    EXPECT_EQ(why.empty(), !c.folder.empty());
  }
  savedState ? setenv("XDG_STATE_HOME", keepState.c_str(), 1) : unsetenv("XDG_STATE_HOME");
  savedHome ? setenv("HOME", keepHome.c_str(), 1) : unsetenv("HOME");
}

// ---- The game kept, offered and resumed ----

// Kept games in memory: what the game gave, in order.
class KeptInMemory final : public KeptGames {
 public:
  std::optional<KeptGame> Offered() override { return kept; }
  void Keep(const KeptGame& game) override {
    kept = game;
    ++keeps;
  }
  void Drop() override {
    kept.reset();
    ++drops;
  }
  std::vector<std::string> Notices() const override { return notices; }

  std::optional<KeptGame> kept;
  std::vector<std::string> notices;
  int keeps = 0;
  int drops = 0;
};

struct KeptPlay {
  testing::LineScriptBackend backend;
  Console console{backend};
  std::vector<TextSink*> sinks = {&backend};
  KeptInMemory store;

  void Lines(double at_s, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) backend.LineAt(at_s, line);
  }
  // Plays until the game ends or the script runs out; true if the game ended.
  bool Play(int limitMinutes = kDefaultLimitMinutes) {
    try {
      RunGame(console, limitMinutes, sinks, &backend, &store);
    } catch (const GameEnded&) {
      return true;
    } catch (const testing::ScriptFinished&) {
    }
    return false;
  }
};

TEST(KeptPlay, EveryTurnIsKeptAndTheGameIsDroppedWhenItEndsByItself) {
  const struct {
    const char* how;
    std::vector<std::string> lines;
  } endings[] = {
      {"the quit words", {"", "south", "east", "take train ticket", "quit", ""}},
      {"the time running out", {"", "south"}},
      {"the accusation", {"", "south", "east", "present evidence", "", "", ""}},
  };
  for (const auto& ending : endings) {
    KeptPlay play;
    play.Lines(1.0, ending.lines);
    // After the last line, the last key comes as the input ends.
    play.backend.EndInputAt(200.0);
    // A 1-minute limit, so in the ending that only goes south, the input ending at 200 s comes
    // after time has run out.
    EXPECT_TRUE(play.Play(1)) << ending.how;
    // At least two keeps, then one drop, with nothing left kept.
    EXPECT_GE(play.store.keeps, 2) << ending.how;
    EXPECT_FALSE(play.store.kept) << ending.how;
    EXPECT_EQ(play.store.drops, 1) << ending.how;
  }
}

TEST(KeptPlay, AGameStoppedMidTurnIsKeptAsItStoodThen) {
  KeptPlay play;
  // The story page at 1 s starts the clock; to the desk in room 3, the ticket taken there.
  play.Lines(1.0, {"", "south", "east"});
  play.Lines(5.0, {"take train ticket"});
  play.backend.StopAt(100.0);
  EXPECT_FALSE(play.Play());
  ASSERT_TRUE(play.store.kept);
  // Kept after the last turn (5 s, a little after), and again on the way out at 100 s.
  const KeptGame kept = *play.store.kept;
  EXPECT_EQ(kept.room, 3);
  EXPECT_TRUE(kept.carried[Item::Ticket]);
  EXPECT_EQ(kept.limitMinutes, 30);
  // The clock started at 1 s and stopped at 100 s: 99,000 ms are gone from 1,800,000.
  EXPECT_NEAR(static_cast<double>(kept.left_ms), 1800000.0 - 99000.0, 50.0);
  EXPECT_EQ(play.store.drops, 0);
}

TEST(KeptPlay, TheOfferResumesOnYAndStartsAfreshOnN) {
  KeptGame left = Sample();
  left.left_ms = 754'000;  // 12 minutes 34 seconds
  {
    KeptPlay play;
    play.store.kept = left;
    // Anything but Y or N asks again; then "yes" answers with its Y.
    play.Lines(1.0, {"maybe", "", "yes"});
    // Stopping at 31 s leaves the resumed game 30 s of play.
    play.backend.StopAt(31.0);
    EXPECT_FALSE(play.Play());
    // rfind with position 0 can match only at the very start, so this checks that the text begins
    // with the offer, the questions asked again and the countdown.
    const std::string& text = play.backend.Text();
    // Each answer that is not Y or N gets the question again.
    EXPECT_EQ(text.rfind("Your last game was interrupted, with 12 minutes 34 seconds left.\n"
                         "\n"
                         "Press Y to resume it, or N to start a new game.\n"
                         "\n"
                         "Press Y to resume it, or N to start a new game.\n"
                         "\n"
                         "Press Y to resume it, or N to start a new game.\n"
                         "The game is resumed, with 12 minutes 34 seconds left.\n"
                         "12 minutes 33 seconds left.\n",
                         0),
              0U)
        << text;
    // A resumed game skips the opening story.
    EXPECT_EQ(text.find("Sunday, August"), std::string::npos) << "no opening story";
    ASSERT_TRUE(play.store.kept);
    EXPECT_EQ(play.store.kept->room, 10);
    EXPECT_EQ(play.store.kept->carried, left.carried);
    // Resumed at 1 s: 30 s on, 30 s less is left; the time away counts for nothing.
    EXPECT_NEAR(static_cast<double>(play.store.kept->left_ms), 754'000.0 - 30'000.0, 50.0);
  }
  {
    KeptPlay play;
    play.store.kept = left;
    // N drops the kept game once and starts a new one with its opening story.
    play.Lines(1.0, {"n"});
    play.backend.StopAt(5.0);
    EXPECT_FALSE(play.Play());
    EXPECT_NE(play.backend.Text().find("A new game starts.\n"), std::string::npos);
    EXPECT_NE(play.backend.Text().find("Sunday, August"), std::string::npos);
    EXPECT_EQ(play.store.drops, 1);
    EXPECT_FALSE(play.store.kept) << "nothing kept before the new game's clock starts";
  }
}

// Stopping at 1 s leaves the opening page on screen; the notice must follow its prompt after a
// blank line.
TEST(KeptPlay, NoticesStandAtTheFootOfTheOpeningPage) {
  KeptPlay play;
  play.store.notices = {"Another game of Ashwicket is running: this one is not kept."};
  play.backend.StopAt(1.0);
  EXPECT_FALSE(play.Play());
  const std::string& text = play.backend.Text();
  EXPECT_NE(text.find("Press any key to Continue...\n\nAnother game of Ashwicket is running: "
                      "this one is not kept.\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace ashwicket
