// The pixels of the page's picture in the VGA look (9-dot cells, 720x400, shown at 4:3), kept
// in memory as the canvas wants them (RGBA bytes), and painted cell by cell: only the cells
// that differ from the frame painted last.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "console/screen_buffer.h"
#include "frontends/common/pixels/look_geometry.h"

namespace ashwicket::web {

inline constexpr LookGeometry kPageGeometry = GeometryOf(Look::Vga);
inline constexpr int kScreenWidth = kPageGeometry.pictureWidth;    // 720
inline constexpr int kScreenHeight = kPageGeometry.pictureHeight;  // 400

// A rectangle of pixels that changed, for the canvas to copy.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

inline constexpr PixelArea kWholePicture{0, 0, kScreenWidth, kScreenHeight};

class CanvasPixels {
 public:
  CanvasPixels();

  // Paints the cells that differ from the last frame; returns the area that covers them, or
  // nothing when the frame is the same. The first frame paints everything.
  std::optional<PixelArea> Paint(const Cells& frame);
  // Brighter text (frontends/common/pc_screen/vga_palette.h) on or off: the last frame painted again.
  std::optional<PixelArea> SetBright(bool bright);
  // The frame painted last.
  const Cells& Shown() const { return shown_; }

  // RGBA, row by row, kScreenWidth pixels to a row.
  const std::uint8_t* Bytes() const {
    return reinterpret_cast<const std::uint8_t*>(pixels_.data());
  }
  std::uint32_t PixelAt(int x, int y) const { return pixels_[y * kScreenWidth + x]; }

 private:
  void PaintCell(int row, int column, const Cell& cell);

  Cells shown_;
  bool bright_ = false;
  bool painted_ = false;  // a frame has been painted
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> pixels_{};
};

// A palette colour as the canvas stores it: the bytes R, G, B, A in memory order.
std::uint32_t CanvasColour(int paletteIndex);

}  // namespace ashwicket::web
