// The screen's cells as pixels, in the look's own resolution (720x400 or 640x400), kept in
// memory so that only the cells that change are drawn again and uploaded.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "console/screen_buffer.h"
#include "frontends/common/pixels/look_geometry.h"

namespace ashwicket::window {

class Picture {
 public:
  // bright: brighter text, as frontends/common/pc_screen/vga_palette.h has it.
  explicit Picture(Look look, bool bright = false);

  const LookGeometry& Geometry() const { return geometry_; }
  // ARGB8888 pixels, row after row, Geometry().pictureWidth to a row.
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  int PitchBytes() const { return geometry_.pictureWidth * 4; }

  // Draws every cell.
  void PaintAll(const Cells& cells);
  // Draws the cells that differ between `before` (what the picture shows now) and `after`.
  // Returns the picture areas that changed, at most one per screen row.
  std::vector<SDL_Rect> PaintChanged(const Cells& before, const Cells& after);

 private:
  void PaintCell(int row, int column, const Cell& cell);

  LookGeometry geometry_;
  bool bright_ = false;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace ashwicket::window
