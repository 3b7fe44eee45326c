/*
 * Decodes the PNG built into the program into a new RGBA SDL surface. libpng first reads only the
 * header to learn the size, then decodes straight into the surface's pixels at the surface's own
 * pitch.
 */
#include "frontends/window/window_icon.h"

#include <png.h>

#include <cstddef>

// packaging/ashwicket-48.png, generated into the build (embed_file.cmake).
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

namespace ashwicket::window {

SurfacePtr WindowIcon() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, kWindowIconPng, kWindowIconPngSize)) {
    SDL_SetError("the built-in icon is not a PNG: %s", image.message);
    return nullptr;
  }
  // Set after the header is read, so that libpng converts whatever the file holds into four bytes
  // a pixel, matching SDL_PIXELFORMAT_RGBA32.
  image.format = PNG_FORMAT_RGBA;
  SurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                 static_cast<int>(image.height), 32,
                                                 SDL_PIXELFORMAT_RGBA32));
  if (!icon) {
    // The read begun above is released here; the error SDL set when making the surface is left as
    // it is.
    png_image_free(&image);
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, icon->pixels, icon->pitch, nullptr)) {
    SDL_SetError("the built-in icon cannot be read: %s", image.message);
    return nullptr;
  }
  return icon;
}

}  // namespace ashwicket::window
