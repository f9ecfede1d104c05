#pragma once

// Pi to the double nearest it; 2 * kPi and kPi / 6 are as exact as their own
// nearest doubles, so the code writes them from it.
constexpr double kPi = 3.141592653589793;
