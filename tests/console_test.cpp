// The keyboard queues, the countdown's number format, the pass-rate schedule, the clock and
// the presentation modes.
#include "console/console.h"

#include <gtest/gtest.h>

#include "console/key_queues.h"
#include "console/rate_limiter.h"
#include "support/headless_backend.h"

namespace ashwicket {
namespace {

// Twenty letters are pressed; the character queue hands back only the first fifteen, while the
// event queue keeps all twenty.
TEST(KeyQueues, CharacterQueueKeepsFifteenAndLosesLaterKeys) {
  KeyQueues queues;
  for (char ch = 'a'; ch < 'a' + 20; ++ch)
    queues.Press(KeyPress::Character(static_cast<std::uint8_t>(ch)));
  std::string taken;
  for (std::string key; !(key = queues.PollCharacter()).empty();) taken += key;
  EXPECT_EQ(taken, "abcdefghijklmno");
  EXPECT_EQ(queues.WaitingEvents(), 20u);  // the events were all kept
}

TEST(KeyQueues, EventQueueDropsTheOldestWhenFull) {
  KeyQueues queues;
  // Releases come back as negative codes, so -3 at the front means the releases of 1 and 2 were
  // the ones dropped.
  for (int i = 1; i <= 8193; ++i) queues.Release(i);
  EXPECT_EQ(queues.WaitingEvents(), kEventQueueCapacity);
  EXPECT_EQ(queues.PollEvent(), -3);
}

TEST(KeyQueues, QueuesAreIndependentAndReportPressesAndReleases) {
  KeyQueues queues;
  queues.Press(KeyPress::Character('q'));
  queues.Release('q');
  queues.Press(KeyPress::Special(SpecialKey::Up));
  EXPECT_EQ(queues.PollEvent(), 'q');
  EXPECT_EQ(queues.PollCharacter(), "q");  // taking the event left the character waiting
  EXPECT_EQ(queues.PollEvent(), -'q');
  // A special key arrives as two characters: a zero byte, then its code.
  EXPECT_EQ(queues.PollCharacter(), std::string({'\0', '\x48'}));
  EXPECT_GE(queues.PollEvent(), 256);
  // Empty queues answer 0 for events and empty text for characters.
  EXPECT_EQ(queues.PollEvent(), 0);
  EXPECT_EQ(queues.PollCharacter(), "");
}

TEST(RateLimiter, KeepsAnAbsoluteScheduleAndRestartsWhenFarBehind) {
  RateLimiter limiter;
  const double p = RateLimiter::kPeriod_s;
  // Each delay aims at the next slot of a fixed grid starting at 10.0 s: the second call, 10 ms
  // past 10 + p, waits p - 0.010 to reach 10 + 2p.
  EXPECT_NEAR(limiter.DelayBeforePass(10.0), p, 1e-9);  // a new schedule: one period on
  EXPECT_NEAR(limiter.DelayBeforePass(10.0 + p + 0.010), p - 0.010, 1e-9);  // work doesn't drift it
  EXPECT_NEAR(limiter.DelayBeforePass(10.0 + 3 * p + 0.020), 0.0, 1e-9);    // 20 ms late: catch up
  EXPECT_NEAR(limiter.DelayBeforePass(10.0 + 4 * p), 0.0, 1e-9);
  EXPECT_NEAR(limiter.DelayBeforePass(10.0 + 4 * p + 0.001), p - 0.001, 1e-9);
  // 40 ms behind the schedule: start again from now.
  const double late = 10.0 + 6 * p + 0.040;
  // At 10 + 6p + 40 ms the slot is too far gone, so the grid restarts from now, whereas 20 ms late
  // was still caught up with a zero delay.
  EXPECT_NEAR(limiter.DelayBeforePass(late), p, 1e-9);
  EXPECT_NEAR(limiter.DelayBeforePass(late + p), p, 1e-9);
}

TEST(Console, ClockCountsOnPastMidnightInMilliseconds) {
  testing::HeadlessBackend backend(86399.5);
  Console console(backend);
  EXPECT_DOUBLE_EQ(console.ReadClock(), 86399.5);
  backend.Sleep(1.0004);
  // 86399.5 + 1.0004 reads as 86400.5, not 86400.5004: the clock keeps whole milliseconds and does
  // not wrap at 86400 s.
  EXPECT_DOUBLE_EQ(console.ReadClock(), 86400.5);
  backend.Sleep(3600);
  EXPECT_DOUBLE_EQ(console.ReadClock(), 90000.5);
}

TEST(Console, AutomaticPresentationShowsBeforeWaitingAndManualOnlyOnPresent) {
  testing::HeadlessBackend backend;
  Console console(backend);
  console.Print("auto");
  // In automatic mode a frame is sent only when a wait comes and something changed since the last
  // frame.
  EXPECT_EQ(backend.FramesShown(), 0);
  console.Sleep(0.01);
  EXPECT_EQ(backend.FramesShown(), 1);
  console.Sleep(0.01);  // nothing changed: nothing to send
  EXPECT_EQ(backend.FramesShown(), 1);

  // Present sends a frame and switches to manual mode; later prints stay unseen, even across a
  // wait, until ResumeAutoPresent.
  console.Present();
  EXPECT_FALSE(console.AutoPresent());
  console.Print(" hidden");
  console.Sleep(0.01);
  EXPECT_EQ(backend.FramesShown(), 2);
  EXPECT_EQ(backend.LastShown().RowText(1).substr(0, 5), "auto ");

  console.ResumeAutoPresent();
  console.Sleep(0.01);
  EXPECT_EQ(backend.FramesShown(), 3);
  EXPECT_EQ(backend.LastShown().RowText(1).substr(0, 11), "auto hidden");
}

}  // namespace
}  // namespace ashwicket
