#pragma once
// What a skinned window paints under its controls. Two pictures:
//  - the background picture (a bitmap resource of the program) with its average colour: shown at
//    its own size it is read in place from the program file whenever it is drawn (nothing of it
//    stays in memory); otherwise a copy stretched to the display scale is kept off screen;
//  - the backdrop: whatever the window draws under its controls (frame, colour, background),
//    drawn once into a picture of the client's size that every paint copies from, so a paint of a
//    small part does not stretch whole pictures again. A backdrop not copied from for kKeep is let
//    go (a window-sized picture kept for a window that sits unchanged); the next paint draws it
//    again.
#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>

#include "ui/gdi_handles.h"
#include "ui/memory_picture.h"

namespace gm::win {

class CBackdrop {
 public:
  static constexpr std::chrono::milliseconds kKeep = std::chrono::seconds(2);

  CBackdrop() = default;
  CBackdrop(const CBackdrop&) = delete;
  CBackdrop& operator=(const CBackdrop&) = delete;

  // Loads bitmap resource `id` of the program as the background of a `width` × `height` area
  // (compatible with `screen`) and takes its average colour; false when it cannot be loaded (the
  // old background stays).
  bool SetBackgroundBitmap(HDC screen, int id, int width, int height);
  COLORREF BackgroundColour() const { return backgroundColour_; }
  // Fills `client` with the background colour and draws the background picture at (0, 0).
  void DrawBackground(HDC dc, const RECT& client) const;
  // Lets the background picture go (its copy, or its resource number).
  void ReleaseBackground();

  // How a paint got the backdrop into its context.
  enum class Paint {
    kCopied,     // from the backdrop held
    kDrawnAnew,  // the backdrop was drawn (with `draw`) and copied: it is held from now on
    kDirect,     // no picture could be made: `draw` drew straight into the paint's context
  };
  // Puts the backdrop of `client` into `dc`, drawing it with `draw` first when none of that size
  // is held.
  Paint CopyTo(HDC dc, const RECT& client, const std::function<void(HDC)>& draw);
  bool Held() const { return static_cast<bool>(backdrop_); }
  // The backdrop is drawn again at the next paint.
  void Forget() { backdrop_.Reset(); }
  // At a check of the keep time: how long until the backdrop may go, or none when it has gone now
  // (or none was held).
  std::optional<std::chrono::milliseconds> Expire(std::chrono::steady_clock::time_point now);

 private:
  int backgroundResource_ = 0;
  std::optional<MemoryPicture> background_;
  COLORREF backgroundColour_ = 0;
  ScopedBitmap backdrop_;
  SIZE backdropSize_{};
  std::chrono::steady_clock::time_point usedAt_{};  // the last paint that copied from the backdrop
  SIZE backgroundSize_{};
};

}  // namespace gm::win
