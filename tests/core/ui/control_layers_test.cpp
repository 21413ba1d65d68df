#include "ui/control_layers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A control as the layers see it: an id, a rectangle and whether it takes the pointer.
struct FakeControl {
  unsigned id;
  int left, top, right, bottom;
  bool takesMouse = true;
  unsigned Id() const { return id; }
  bool TakesMouse() const { return takesMouse; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

using Layers = gm::ui::ControlLayers<FakeControl>;

FakeControl* Add(Layers& layers, int layer, FakeControl c) {
  return layers.Add(layer, std::make_unique<FakeControl>(c));
}

TEST(ControlLayersTest, ThePointerGoesToTheTopmostControlThatTakesIt) {
  Layers layers;
  // Added out of layer order: the layer decides, then the order within the layer.
  FakeControl* top = Add(layers, 5, {1, 0, 0, 50, 50});
  FakeControl* below = Add(layers, 2, {2, 0, 0, 100, 100});
  FakeControl* later = Add(layers, 5, {3, 20, 20, 40, 40});
  Add(layers, 7, {4, 0, 0, 100, 100, /*takesMouse=*/false});  // drawn on top, yet never hit

  EXPECT_EQ(layers.At(25, 25), later);  // same layer: the one added last
  EXPECT_EQ(layers.At(10, 10), top);
  EXPECT_EQ(layers.At(75, 75), below);
  EXPECT_EQ(layers.At(50, 50), below);  // right and bottom edges lie outside a control
  EXPECT_EQ(layers.At(100, 10), nullptr);
}

TEST(ControlLayersTest, LayersOutOfRangeGoOnTop) {
  Layers layers;
  FakeControl* high = Add(layers, 42, {1, 0, 0, 10, 10});
  FakeControl* negative = Add(layers, -1, {2, 0, 0, 10, 10});
  Add(layers, 8, {3, 0, 0, 10, 10});
  EXPECT_EQ(layers.At(5, 5), negative);  // both in layer 9, the later one on top
  EXPECT_EQ(Layers::LayerIndex(42), 9u);
  EXPECT_EQ(Layers::LayerIndex(0), 0u);
  std::vector<unsigned> order;
  layers.ForEach([&](FakeControl* c) { order.push_back(c->id); });
  EXPECT_EQ(order, (std::vector<unsigned>{3, 1, 2}));
  EXPECT_EQ(high->id, 1u);
}

TEST(ControlLayersTest, IdsAreFoundInDrawingOrderAndLayerZeroIsAskedAlone) {
  Layers layers;
  FakeControl* upper = Add(layers, 3, {7, 0, 0, 10, 10});
  FakeControl* lower = Add(layers, 0, {7, 50, 50, 60, 60, false});
  EXPECT_EQ(layers.Find(7u), lower);
  EXPECT_EQ(layers.Find(8u), nullptr);
  EXPECT_TRUE(layers.LayerContains(0, 55, 55));  // whether it takes the pointer or not
  EXPECT_FALSE(layers.LayerContains(0, 5, 5));   // only layer 3 holds that point
  EXPECT_TRUE(layers.LayerContains(3, 5, 5));
  EXPECT_EQ(upper->id, 7u);
}

}  // namespace
