/*
 * Moves the painted picture to the output in two stages. Update uploads changed areas into a
 * streaming texture at native size, and into the whole-number prescaled target when one exists.
 * Draw remakes that target whenever the layout's prescale differs from it, fills the bars around
 * the area, and copies the target into the area. Reset must follow a loss of textures and makes
 * the next Update send the whole picture.
 */
#include "frontends/window/presenter.h"

#include <stdexcept>
#include <string>

namespace ashwicket::window {

namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

Presenter::Presenter(SDL_Renderer* renderer, Look look, Uint32 outputFormat)
    : renderer_(renderer), look_(look), outputFormat_(outputFormat), geometry_(GeometryOf(look)) {
  Reset();
}

void Presenter::Reset() {
  prescaled_.reset();
  // Dropping the target and zeroing its prescale makes the next Draw build a new target at the
  // layout's prescale.
  prescaleX_ = prescaleY_ = 0;
  picture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   geometry_.pictureWidth, geometry_.pictureHeight));
  if (!picture_) Fail("cannot make the picture's texture");
  SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
  // Nearest sampling keeps the whole-number prescale sharp; only the prescaled target filters
  // linearly.
  SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
  wholePictureNeeded_ = true;
}

void Presenter::Update(const Picture& picture, const std::vector<SDL_Rect>& areas) {
  const std::vector<SDL_Rect> whole{{0, 0, geometry_.pictureWidth, geometry_.pictureHeight}};
  // After Reset or construction the given areas are ignored and the whole picture is sent once, so
  // a fresh texture is never left partly empty.
  const std::vector<SDL_Rect>& changed = wholePictureNeeded_ ? whole : areas;
  const auto* bytes = reinterpret_cast<const Uint8*>(picture.Pixels());
  for (const SDL_Rect& area : changed) {
    SDL_UpdateTexture(picture_.get(), &area, bytes + area.y * picture.PitchBytes() + area.x * 4,
                      picture.PitchBytes());
  }
  wholePictureNeeded_ = false;
  // The same areas are copied on into the target, which keeps it in step without a full copy; with
  // no target yet, Draw fills one from the whole picture.
  if (prescaled_) Prescale(changed);
}

void Presenter::Prescale(const std::vector<SDL_Rect>& areas) {
  SDL_SetRenderTarget(renderer_, prescaled_.get());
  for (const SDL_Rect& area : areas) {
    // Each area scales by the prescale in each direction: a 9x16 cell at 2x3 covers 18x48 in the
    // target.
    const SDL_Rect to{area.x * prescaleX_, area.y * prescaleY_, area.w * prescaleX_,
                      area.h * prescaleY_};
    SDL_RenderCopy(renderer_, picture_.get(), &area, &to);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
}

void Presenter::Draw(int width, int height) {
  const PictureLayout layout = FitPicture(look_, width, height);
  // Black bars only where the picture is not: clearing the whole output first would cost a
  // software renderer a second pass over every pixel.
  const SDL_Rect& a = layout.area;
  // The bars lie above, below, left and right of the area; where the area touches an edge, that
  // bar has a width or height of 0.
  const SDL_Rect bars[] = {{0, 0, width, a.y},
                           {0, a.y + a.h, width, height - a.y - a.h},
                           {0, a.y, a.x, a.h},
                           {a.x + a.w, a.y, width - a.x - a.w, a.h}};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderFillRects(renderer_, bars, 4);
  // An empty area makes no target and copies nothing, so only the bars and the present happen.
  if (a.w > 0 && a.h > 0) {
    if (layout.prescaleX != prescaleX_ || layout.prescaleY != prescaleY_) {
      prescaled_.reset(SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_TARGET,
                                         geometry_.pictureWidth * layout.prescaleX,
                                         geometry_.pictureHeight * layout.prescaleY));
      if (!prescaled_) Fail("cannot make the scaled picture's texture");
      SDL_SetTextureBlendMode(prescaled_.get(), SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(prescaled_.get(), SDL_ScaleModeLinear);
      prescaleX_ = layout.prescaleX;
      prescaleY_ = layout.prescaleY;
      // A new target starts without the picture, so the whole streaming texture is copied into it
      // before it is shown.
      Prescale({{0, 0, geometry_.pictureWidth, geometry_.pictureHeight}});
    }
    SDL_RenderCopy(renderer_, prescaled_.get(), nullptr, &layout.area);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace ashwicket::window
