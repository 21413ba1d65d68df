#include "ui/backdrop.h"

#include "ui/resource_dib.h"
#include "ui/skin_image.h"

namespace gm::win {

bool CBackdrop::SetBackgroundBitmap(HDC screen, int id, int w, int h) {
  {
    // At the picture's own size the backdrop is drawn straight from the program file whenever it
    // is drawn: no copy is kept, and the pages read go with the file's view.
    ProgramFileView file;
    if (const auto dib = FindResourceDib(file, id); dib && dib->width == w && dib->height == h) {
      ScopedBitmap copy(CreatePaintBitmap(screen, w, h, 24));
      {
        ScopedDC memory = CreateMemoryDC(screen);
        SelectScope select(memory.Get(), copy.Get());
        if (!DrawResourceDib(memory.Get(), 0, 0, *dib)) copy.Reset();
      }
      if (copy) {
        backgroundColour_ = AverageColour(screen, copy.Get(), SIZE{w, h}).value_or(0);
        Forget();
        ReleaseBackground();
        backgroundResource_ = id;
        backgroundSize_ = {w, h};
        return true;
      }
    }
  }
  ScopedBitmap loaded(static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP,
                                                      0, 0, LR_CREATEDIBSECTION)));
  if (!loaded) return false;
  BITMAP info{};
  GetObjectW(loaded.Get(), sizeof(info), &info);
  const SIZE size{info.bmWidth, info.bmHeight};
  backgroundColour_ = AverageColour(screen, loaded.Get(), size).value_or(0);
  Forget();
  ReleaseBackground();
  backgroundSize_ = {w, h};
  if (size.cx == w && size.cy == h) {
    background_.emplace(screen, std::move(loaded));
    return true;
  }
  // Otherwise from a copy stretched to the display scale; the picture as stored goes once the
  // copy is made.
  background_.emplace(screen, ScopedBitmap(CreateCompatibleBitmap(screen, w, h)));
  ScopedDC source = CreateMemoryDC(screen);
  SelectScope select(source.Get(), loaded.Get());
  SetStretchBltMode(background_->Dc(), HALFTONE);
  StretchBlt(background_->Dc(), 0, 0, w, h, source.Get(), 0, 0, size.cx, size.cy, SRCCOPY);
  return true;
}

void CBackdrop::DrawBackground(HDC dc, const RECT& client) const {
  FillSolid(dc, client, backgroundColour_);
  if (backgroundResource_) {
    ProgramFileView file;
    if (const auto dib = FindResourceDib(file, backgroundResource_)) DrawResourceDib(dc, 0, 0, *dib);
  } else if (background_ && *background_) {
    BitBlt(dc, 0, 0, backgroundSize_.cx, backgroundSize_.cy, background_->Dc(), 0, 0, SRCCOPY);
  }
}

void CBackdrop::ReleaseBackground() {
  background_.reset();
  backgroundResource_ = 0;
}

CBackdrop::Paint CBackdrop::CopyTo(HDC dc, const RECT& client, const std::function<void(HDC)>& draw) {
  const SIZE size{client.right - client.left, client.bottom - client.top};
  Paint how = Paint::kCopied;
  if (!backdrop_ || size.cx != backdropSize_.cx || size.cy != backdropSize_.cy) {
    // 24 bits a pixel: the backdrop is opaque, and a window-sized one is a quarter smaller so.
    backdrop_.Reset(CreatePaintBitmap(dc, size.cx, size.cy, 24));
    backdropSize_ = size;
    if (backdrop_) {
      ScopedDC memory = CreateMemoryDC(dc);
      SelectScope select(memory.Get(), backdrop_.Get());
      draw(memory.Get());
      how = Paint::kDrawnAnew;
    }
  }
  usedAt_ = std::chrono::steady_clock::now();
  if (!backdrop_) {
    draw(dc);
    return Paint::kDirect;
  }
  ScopedDC memory = CreateMemoryDC(dc);
  SelectScope select(memory.Get(), backdrop_.Get());
  BitBlt(dc, client.left, client.top, size.cx, size.cy, memory.Get(), client.left, client.top, SRCCOPY);
  return how;
}

std::optional<std::chrono::milliseconds> CBackdrop::Expire(std::chrono::steady_clock::time_point now) {
  const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - usedAt_);
  if (backdrop_ && idle < kKeep) return kKeep - idle;
  Forget();
  return std::nullopt;
}

}  // namespace gm::win
