// Tells the page what the game waits for, each time it starts to wait: the text view's input
// line then knows whether Enter sends a command or only turns a page.
#pragma once

#include <string_view>

#include "console/text_sink.h"

namespace ashwicket::web {

class PageWaitNotice final : public TextSink {
 public:
  void Write(std::string_view) override {}
  void Waiting(InputWait wait) override;
};

}  // namespace ashwicket::web
