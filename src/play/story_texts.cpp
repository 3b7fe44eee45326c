// The detective's opening story.
#include "play/story_texts.h"

#include <array>

namespace ashwicket {
namespace {

// The ten lines of the first page's story, held as fixed views so that OpeningStory can hand them
// out without copying.
constexpr std::array<std::string_view, 10> kOpeningStory = {
    "Sunday, August 20th, 1988. I recieved a call from an old friend of",
    "mine on the force. He didn't say much, only that I was needed at once",
    "at an old inn just off the highway. I knew the place by reputation.",
    "During the week it's a stopover for travelling families on their way",
    "to somewhere better. On the weekends it's another story: the kind of",
    "place where shady deals are struck and nobody asks any questions.",
    "I asked him what happened. He said he couldn't tell me over the phone.",
    "Twenty minutes later a squad car was waiting outside my door, and it",
    "took me straight to the crime scene. I didn't need to be told more.",
    "Calls like that usually mean one thing: somebody is already dead.",
};

}  // namespace

// The span views a static array, so it stays valid for the whole program. The lines come in page
// order.
std::span<const std::string_view> OpeningStory() {
  return kOpeningStory;
}

}  // namespace ashwicket
