#pragma once
// How a macro replays, as its record stores it (MacroKey::MacroKeyLoopType): while its button is
// held, a given number of times (MacroKeyLoopNum), or from one press of its button to the next.
#include <cstdint>

namespace gm {

enum class ReplayMode : std::uint8_t {
  kWhileHeld = 1,
  kRepeat = 2,
  kToggle = 4,
};

// The mode a stored loop type shows as: a value no mode has shows as kRepeat, a new macro's mode.
constexpr ReplayMode ReplayModeOf(std::uint8_t loopType) {
  switch (loopType) {
    case static_cast<std::uint8_t>(ReplayMode::kWhileHeld): return ReplayMode::kWhileHeld;
    case static_cast<std::uint8_t>(ReplayMode::kToggle): return ReplayMode::kToggle;
    default: return ReplayMode::kRepeat;
  }
}

constexpr std::uint8_t LoopTypeOf(ReplayMode mode) { return static_cast<std::uint8_t>(mode); }

}  // namespace gm
