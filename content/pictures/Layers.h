#pragma once
// Collision layers and drawing orders that the pictures, the paint canvas and the labels agree on.

namespace Content {

// Brush-painting pieces sit on this collision layer; the canvas's drawing layers hold it.
constexpr int kDrawingLayer = 8;

// Tap colouring and colour by number: regions, the outline above them, the number labels on top.
constexpr int kRegionSortingOrder = 1;
constexpr int kOutlineSortingOrder = 20;
constexpr int kLabelSortingOrder = 30;

// Brush painting: the outline is drawn above the paint canvas (which draws at order 10).
constexpr int kCanvasSortingOrder = 10;
constexpr int kBrushOutlineSortingOrder = 50;

}  // namespace Content
