// The end of a game on the page: the last screen repainted with kGameOver on its bottom row.
#include "frontends/web/page_game_over.h"

#include <cstddef>
#include <cstdint>

#include "console/screen_buffer.h"
#include "frontends/web/page_bridge.h"
#include "frontends/web/web_backend.h"

namespace ashwicket::web {

void ShowGameOver() {
  Cells frame = PageCanvas().Shown();
  const std::size_t bottom = CellIndex(kRows, 1);
  const Cell first = frame[bottom];
  for (std::size_t column = 0; column < std::size_t{kColumns}; ++column) {
    const char ch = column < kGameOver.size() ? kGameOver[column] : ' ';
    frame[bottom + column] = Cell{static_cast<std::uint8_t>(ch), first.fg, first.bg};
  }
  if (const auto area = PageCanvas().Paint(frame)) PageShowPixels(PageCanvas(), *area);
}

}  // namespace ashwicket::web
