#pragma once
// Limits of the material values the engines can use, shared by the pages
// that edit them, with the messages the pages show when an entry is outside.
namespace zk::pages {

// Poisson's ratio of an elastic layer. The layered-elastic library and the
// finite-element solver divide by 1 - 2 nu, and the overlay design refuses
// a layer at 0.5 or above; so does every page that feeds them.
constexpr float kPoissonLimit = 0.5f;
constexpr const char* kPoissonBelowLimit = "Poisson's ratio must be less than 0.5.";
inline bool PoissonBelowLimit(float v) { return v < kPoissonLimit; }

}  // namespace zk::pages
