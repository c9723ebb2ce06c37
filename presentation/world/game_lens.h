#pragma once
// The lens of the game view: the chase camera's field of view and depth range. GL-free, so that
// what the picture takes in can be worked out without drawing it.

inline constexpr double kGameViewFov = 75; // vertical, degrees
inline constexpr double kViewNear = 0.1, kViewFar = 250;
