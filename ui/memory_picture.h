#pragma once
// A picture kept off screen: a bitmap selected into a memory device context of its own for as
// long as the object lives. Made in the constructor; the destructor puts the context's old bitmap
// back, deletes the bitmap and then the context, so neither handle is ever paired by hand.
#include <windows.h>

#include "ui/gdi_handles.h"

namespace gm::win {

class MemoryPicture {
 public:
  // Takes `bitmap` into a memory context compatible with `dc`; empty when either is missing.
  MemoryPicture(HDC dc, ScopedBitmap bitmap)
      : dc_(bitmap ? CreateMemoryDC(dc) : ScopedDC()), bitmap_(std::move(bitmap)),
        select_(dc_.Get(), dc_ ? bitmap_.Get() : nullptr) {}
  MemoryPicture(const MemoryPicture&) = delete;
  MemoryPicture& operator=(const MemoryPicture&) = delete;

  explicit operator bool() const { return dc_ && bitmap_; }
  HDC Dc() const { return dc_.Get(); }
  HBITMAP Bitmap() const { return bitmap_.Get(); }

 private:
  ScopedDC dc_;          // deleted last
  ScopedBitmap bitmap_;  // deleted once deselected
  SelectScope select_;   // restores the context's own bitmap first
};

}  // namespace gm::win
