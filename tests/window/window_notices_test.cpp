// What the window says when it cannot open as asked: the reason there is no window, and a
// --scale reduced to fit the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontends/window/layout.h"
#include "frontends/window/start_notices.h"

namespace ashwicket::window {
namespace {

// Three kinds of reason are checked. With SDL_VIDEODRIVER unset (null) or empty, both give the
// same text, with SDL's error in brackets. dummy and offscreen get their own text and need no SDL
// error. Any other named driver reports both its name and SDL's error.
TEST(NoWindowReason, NamesTheDriverThatWasAskedFor) {
  struct Case {
    const char* requested;
    const char* sdlError;
    std::string reason;
  };
  const Case cases[] = {
      {nullptr, "No available video device",
       "no display to open the window on (No available video device)"},
      {"", "No available video device",
       "no display to open the window on (No available video device)"},
      {"dummy", nullptr,
       "SDL_VIDEODRIVER=dummy draws the window nowhere it can be seen: unset it to use the "
       "display"},
      {"offscreen", nullptr,
       "SDL_VIDEODRIVER=offscreen draws the window nowhere it can be seen: unset it to use the "
       "display"},
      {"wayland", "wayland not available",
       "cannot open the window with SDL_VIDEODRIVER=wayland (wayland not available): unset it to "
       "use the display"},
  };
  for (const Case& c : cases) {
    // The failing case is labelled by the driver name, or "(unset)" when it is null, because
    // streaming a null char pointer is undefined.
    EXPECT_EQ(NoWindowReason(c.requested, c.sdlError), c.reason)
        << (c.requested ? c.requested : "(unset)");
  }
}

TEST(ReducedScaleNotice, SaysWhenAndToWhatTheScaleWasReduced) {
  // Scale 8 of the VGA look asks for 5760x4320, which is 720x540 times 8, far past this usable
  // area.
  const SDL_Rect small{0, 0, 1280, 1024};
  // The opened rectangle comes from StartWindow, so the notice is checked against what the window
  // really gets: 1280x960, the largest 4:3 area in 1280x1024.
  const SDL_Rect opened = StartWindow(Look::Vga, 8, small);
  EXPECT_EQ(ReducedScaleNotice(Look::Vga, 8, small, opened),
            "--scale 8 (5760x4320) does not fit the screen (1280x1024 usable): the window opens "
            "at 1280x960 instead");
  // In the square look, 3x is 1920x1200 and too tall, so the window drops to 2x, 1280x800.
  EXPECT_EQ(ReducedScaleNotice(Look::Square, 3, small, StartWindow(Look::Square, 3, small)),
            "--scale 3 (1920x1200) does not fit the screen (1280x1024 usable): the window opens "
            "at 1280x800 instead");
  EXPECT_EQ(ReducedScaleNotice(Look::Square, 2, small, StartWindow(Look::Square, 2, small)),
            std::nullopt)
      << "1280x800 fits";
  // A scale of 0 stands for no --scale: StartWindow already picks what fits, so no notice is
  // expected.
  EXPECT_EQ(ReducedScaleNotice(Look::Vga, 0, small, StartWindow(Look::Vga, 0, small)), std::nullopt)
      << "no --scale: the largest that fits, nothing to say";
}

}  // namespace
}  // namespace ashwicket::window
