// The pose samples one scene may hold in all. Every bone keeps one sample (76 bytes) for every
// frame of every animation, so bones x frames x animations is what an edit or a file can
// drive past any machine's memory: a long last frame typed over thousands of bones, a bone
// object opened at the length the previous document left. Every road that adds samples asks
// here first and, past the budget, changes nothing and tells the user kPoseBudgetMessage.
//
// 16,777,216 samples (about 1.2 GB) is far above real scenes (hundreds of bones, tens of
// animations, thousands of frames) and within a common desktop's memory.
#pragma once

#include "platform/Archive.h"

#include <cstdint>

class CCentigrade;

inline constexpr std::uint64_t kPoseSampleBudget = std::uint64_t(1) << 24;
extern const char* const kPoseBudgetMessage;  // UTF-8

// The budget in force: kPoseSampleBudget, unless tests have lowered it.
std::uint64_t PoseSampleBudget();
void SetPoseSampleBudget(std::uint64_t samples);

// Whether the scene, having let go of `dropped` of its samples, may take `added` more.
bool PoseBudgetAllows(const CCentigrade& scene, std::uint64_t added, std::uint64_t dropped = 0);

// Raised by a scene file read whose samples, held or made up, would pass the budget.
class PoseBudgetExceeded : public CArchiveException {
public:
    explicit PoseBudgetExceeded(std::size_t offset)
        : CArchiveException("the pose samples would pass the scene's budget", offset) {}
};
