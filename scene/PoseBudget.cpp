/*
 * Keeps the pose sample budget in one static that tests may lower, and checks a scene's held
 * samples, less the dropped ones and plus the added ones, against it.
 */
#include "scene/PoseBudget.h"

#include "scene/SceneFile.h"

#include <algorithm>

const char* const kPoseBudgetMessage =
    "ボーンとフレームが多すぎます。ボーンの数 × フレームの数（すべてのアニメーションの合計）は "
    "16,777,216 までです。";

namespace {

std::uint64_t& BudgetSamples()
{
    static std::uint64_t samples = kPoseSampleBudget;
    return samples;
}

}  // namespace

std::uint64_t PoseSampleBudget() { return BudgetSamples(); }

void SetPoseSampleBudget(std::uint64_t samples) { BudgetSamples() = samples; }

bool PoseBudgetAllows(const CCentigrade& scene, std::uint64_t added, std::uint64_t dropped)
{
    const std::uint64_t held = scenefile::HeldSamples(scene);
    // Capping dropped at held keeps kept from wrapping.
    const std::uint64_t kept = held - std::min(dropped, held);
    // Compared as room left rather than as a sum, so a huge added cannot overflow; with a budget
    // of 5000 and 4000 kept, up to 1000 may be added.
    return kept <= PoseSampleBudget() && added <= PoseSampleBudget() - kept;
}
