#include "frontends/web/page_kept.h"

#include <emscripten.h>

#include <cmath>

namespace ashwicket::web {

namespace {

// clang-format off
// Returns the kept text's length in UTF-8 bytes (-1 if none) and copies as much as fits.
EM_JS(int, js_kept_read, (char* buffer, int size), {
  const text = KeptStorage.read();
  if (text === null) return -1;
  if (size > 0) stringToUTF8(text, buffer, size);
  return lengthBytesUTF8(text);
});

EM_JS(int, js_kept_write, (const char* text, int length), {
  return KeptStorage.write(UTF8ToString(text, length)) ? 1 : 0;
});

EM_JS(void, js_kept_remove, (), {
  KeptStorage.remove();
});

EM_JS(void, js_kept_set_aside, (const char* text, int length), {
  KeptStorage.setAside(UTF8ToString(text, length));
});
// clang-format on

// The game being played: set by its PageKeptGame's life alone.
PageKeptGame* played = nullptr;

std::optional<std::string> ReadKept() {
  const int length = js_kept_read(nullptr, 0);
  if (length < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');  // room for the terminator
  js_kept_read(text.data(), static_cast<int>(text.size()));
  text.pop_back();
  return text;
}

}  // namespace

PageKeptGame::PageKeptGame() {
  played = this;
  const std::optional<std::string> text = ReadKept();
  if (!text) return;
  const DecodedKeptGame decoded = DecodeKeptGame(*text);
  if (decoded.game) {
    offered_ = decoded.game;
    return;
  }
  js_kept_set_aside(text->data(), static_cast<int>(text->size()));
  notices_.push_back("The kept game is unreadable (" +
                     std::string(DescribeProblem(decoded.problem)) +
                     "): set aside in the page's storage.");
}

PageKeptGame::~PageKeptGame() {
  if (played == this) played = nullptr;
}

void PageKeptGame::Keep(const KeptGame& game) {
  kept_ = game;
  keptAt_ms_ = emscripten_get_now();
  const std::string text = EncodeKeptGame(game);
  js_kept_write(text.data(), static_cast<int>(text.size()));
}

void PageKeptGame::Drop() {
  offered_.reset();
  kept_.reset();
  js_kept_remove();
}

void PageKeptGame::KeepNow() {
  if (!kept_) return;
  KeptGame now = *kept_;
  now.left_ms -= static_cast<std::int64_t>(std::llround(emscripten_get_now() - keptAt_ms_));
  if (now.left_ms <= 0) return;  // the next prompt ends it: what was kept last stays
  const std::string text = EncodeKeptGame(now);
  js_kept_write(text.data(), static_cast<int>(text.size()));
}

void PageKeptGame::KeepPlayedGameNow() {
  if (played != nullptr) played->KeepNow();
}

}  // namespace ashwicket::web
