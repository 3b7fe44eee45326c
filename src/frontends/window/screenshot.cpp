/*
 * Saves what the window shows as a PNG. A Presenter on a software renderer draws the picture at
 * its shown size into an ARGB surface, which is converted to packed RGB. libpng's simplified API
 * then writes it into a newly created file, whose name is numbered past any that already exist.
 */
#include "frontends/window/screenshot.h"

#include <SDL_render.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "frontends/window/presenter.h"
#include "frontends/window/screenshot_file.h"
#include "frontends/window/screenshot_system.h"

namespace ashwicket::window {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void WritePng(const SDL_Surface* rgb, std::FILE* file, const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rgb->w);
  image.height = static_cast<png_uint_32>(rgb->h);
  image.format = PNG_FORMAT_RGB;
  // The surface's pitch is the row stride, since SDL may pad its rows; on failure libpng leaves
  // the reason in image.message.
  if (!png_image_write_to_stdio(&image, file, 0, rgb->pixels, rgb->pitch, nullptr)) {
    throw std::runtime_error("cannot write " + path + ": " + image.message);
  }
}

}  // namespace

SurfacePtr RenderShownPicture(const Picture& picture, Look look) {
  const LookGeometry& g = picture.Geometry();
  SurfacePtr canvas(
      SDL_CreateRGBSurfaceWithFormat(0, g.shownWidth, g.shownHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!canvas) Fail("cannot make the screenshot's surface");
  {
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateSoftwareRenderer(canvas.get()));
    if (!renderer) Fail("cannot make the screenshot's renderer");
    // The presenter scales in the canvas's own format, so its filtered picture lands there with no
    // conversion; the inner scope destroys it and the renderer before the canvas is converted.
    Presenter presenter(renderer.get(), look, canvas->format->format);
    // No areas are passed because a new Presenter sends the whole picture on its first Update.
    presenter.Update(picture, {});
    presenter.Draw(g.shownWidth, g.shownHeight);
  }
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(canvas.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) Fail("cannot convert the screenshot");
  return rgb;
}

std::string SaveScreenshot(const Picture& picture, Look look, const std::string& folder,
                           const std::tm& local) {
  const SurfacePtr rgb = RenderShownPicture(picture, look);
  // Numbers 1 to 100 are tried in turn: a name that exists already (EEXIST) moves on to the next
  // number, and any other failure stops with an error.
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const std::string path = PathInFolder(folder, ScreenshotName(local, attempt));
    std::unique_ptr<std::FILE, FileCloser> file(CreateNewFile(path));
    if (!file) {
      if (errno == EEXIST) continue;
      throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    }
    try {
      WritePng(rgb.get(), file.get(), path);
      // release hands the file to fclose so the closer never closes it a second time; a failing
      // close reports data that may not have been written.
      if (std::fclose(file.release()) != 0) {
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
      }
    } catch (const std::runtime_error&) {
      // The file is closed before its path is removed.
      file.reset();
      RemoveFile(path);  // no half-written picture left behind (a full disk, say)
      throw;
    }
    return path;
  }
  throw std::runtime_error("cannot write a screenshot in " + folder +
                           ": a hundred files of this second are there already");
}

}  // namespace ashwicket::window
