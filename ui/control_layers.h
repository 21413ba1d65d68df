#pragma once
// A window's controls in their drawing layers: layer 0 is drawn first and layer 9 last, and within
// a layer the controls go in the order they were added. The same order decides who gets the
// pointer: of the controls that take it and contain the point, the last one (the one drawn on
// top). Portable: the control type only needs Id(), TakesMouse() and Contains(x, y).
#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace gm::ui {

template <typename Control>
class ControlLayers {
 public:
  static constexpr int kLayerCount = 10;

  // The layer a control asking for `layer` goes to: 0..9, anything else the top layer.
  static constexpr std::size_t LayerIndex(int layer) {
    return layer < 0 || layer >= kLayerCount ? kLayerCount - 1 : static_cast<std::size_t>(layer);
  }

  // Adds `control` on top of `layer`; the layers own it from now on.
  template <typename T>
  T* Add(int layer, std::unique_ptr<T> control) {
    T* raw = control.get();
    if (raw) layers_[LayerIndex(layer)].push_back(std::move(control));
    return raw;
  }

  // The first control with `id` in drawing order, or null.
  template <typename Id>
  Control* Find(Id id) const {
    for (const auto& layer : layers_)
      for (const auto& c : layer)
        if (c->Id() == id) return c.get();
    return nullptr;
  }

  // The control the pointer at (x, y) goes to: the last in drawing order that takes the pointer
  // and contains the point; null over a free area.
  Control* At(int x, int y) const {
    Control* found = nullptr;
    ForEach([&](Control* c) {
      if (c->TakesMouse() && c->Contains(x, y)) found = c;
    });
    return found;
  }

  // Whether a control of `layer` contains (x, y) (whether it takes the pointer or not).
  bool LayerContains(int layer, int x, int y) const {
    for (const auto& c : layers_[LayerIndex(layer)])
      if (c->Contains(x, y)) return true;
    return false;
  }

  // Calls f(Control*) for every control in drawing order.
  template <typename F>
  void ForEach(F f) const {
    for (const auto& layer : layers_)
      for (const auto& c : layer) f(c.get());
  }

 private:
  std::array<std::vector<std::unique_ptr<Control>>, kLayerCount> layers_;
};

}  // namespace gm::ui
