// Puts the picture on a renderer's output: one streaming texture holds the picture and is
// updated only where cells changed; a render target holds it scaled by whole numbers; the
// final copy to the layout's area filters linearly. Any SDL renderer will do, so screenshots
// and tests use a software renderer on a plain surface.
#pragma once

#include <SDL_render.h>

#include <memory>
#include <vector>

#include "frontends/window/layout.h"
#include "frontends/window/picture.h"

namespace ashwicket::window {

class Presenter {
 public:
  // `outputFormat` is the pixel format of what the renderer draws on. The scaled picture is
  // kept in it, so that a software renderer filters straight into the output, with no
  // conversion on the way. Throws std::runtime_error when the renderer cannot make the textures.
  Presenter(SDL_Renderer* renderer, Look look, Uint32 outputFormat);

  // Takes these areas of the picture (all of it after Reset or at the start).
  void Update(const Picture& picture, const std::vector<SDL_Rect>& areas);
  // Draws the whole output, width x height pixels: black bars and the scaled picture.
  void Draw(int width, int height);
  // The renderer lost its textures (SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET): makes
  // them again; the next Update has to bring the whole picture.
  void Reset();

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

  // Copies picture areas from the streaming texture into the prescaled target.
  void Prescale(const std::vector<SDL_Rect>& areas);

  SDL_Renderer* renderer_;
  Look look_;
  Uint32 outputFormat_;
  LookGeometry geometry_;
  TexturePtr picture_;
  TexturePtr prescaled_;
  int prescaleX_ = 0;  // of prescaled_; 0 while there is none
  int prescaleY_ = 0;
  bool wholePictureNeeded_ = true;
};

}  // namespace ashwicket::window
