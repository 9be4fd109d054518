/*
 * Parses the timeline's typed numbers and applies them to the scene and the playback globals: the
 * current frame, the last frame (checked against the pose budget, with undo cleared on a change),
 * and the selected bone's translate, rotate or scale vector at the current frame. It also lists
 * the selected bone's key frames and steps playback. Most functions read g_currentAnimation and
 * g_currentFrame.
 */
#include "app/logic/TimelineRules.h"

#include "platform/Messages.h"
#include "scene/CCentigrade.h"
#include "scene/Globals.h"
#include "scene/PoseBudget.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

const char* const kLastFrameTooLargeMessage = "最後のフレームは 100000 以下にしてください。";

namespace {

// Only the ends are stripped, so inner spaces still make a number unparsable.
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Guards the GetKey calls in EditedVector: the bone must have the current animation and a sample
// at the current frame.
bool ValidSample(CCentigrade& scene)
{
    if (!scene.IsBoneAndAnimationSelected())
        return false;
    const CBone& bone = scene.m_bones[scene.m_selectedBone];
    return static_cast<std::size_t>(g_currentAnimation) < bone.m_animations.size() && g_currentFrame >= 0 &&
           static_cast<std::size_t>(g_currentFrame) < bone.m_animations[g_currentAnimation].size();
}

}  // namespace

std::optional<long> ParseWholeNumber(std::string_view text)
{
    const std::string s(Trimmed(text));
    if (s.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtol must consume the whole trimmed text: "12abc" and "1 2" give nothing, " 12 " gives 12.
    const long value = std::strtol(s.c_str(), &end, 10);  // out of range: held at the limit
    if (end != s.c_str() + s.size())
        return std::nullopt;
    return value;
}

std::optional<float> ParseDecimalNumber(std::string_view text)
{
    const std::string s(Trimmed(text));
    if (s.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    // Refusing infinities, NaN and magnitudes past 3.0e38 keeps the float cast in range.
    if (end != s.c_str() + s.size() || !std::isfinite(value) || std::fabs(value) > 3.0e38)
        return std::nullopt;
    return static_cast<float>(value);
}

std::string FrameText(int frame)
{
    return std::to_string(frame);
}

std::string ValueText(float value)
{
    char text[64];
    // Six decimals: 1.5f shows as "1.500000".
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

std::optional<int> TypedCurrentFrame(std::string_view text)
{
    const std::optional<long> frame = ParseWholeNumber(text);
    // Accepts 0..g_lastFrame inclusive; with g_lastFrame 60, "60" gives 60, "61" and "-1" give
    // nothing.
    if (!frame || *frame < 0 || *frame > g_lastFrame)
        return std::nullopt;
    return static_cast<int>(*frame);
}

LastFrameResult ApplyLastFrame(CCentigrade& scene, std::string_view text)
{
    LastFrameResult result;
    // Set before any check, so it is updated even when the text is refused.
    g_previousLastFrame = g_lastFrame;
    const std::optional<long> value = ParseWholeNumber(text);
    if (!value || *value < 0)
        return result;
    // A scene file may hold a longer animation than can be typed: its own last frame left as
    // it was is no request for more.
    if (*value > kMaxLastFrame && *value != g_lastFrame) {
        ShowMessage(kLastFrameTooLargeMessage, MessageButtons::Ok, MessageIcon::Warning);
        return result;
    }
    const std::size_t length = static_cast<std::size_t>(*value) + 1;
    std::uint64_t dropped = 0, added = 0;
    for (const CBone& bone : scene.m_bones) {
        if (g_currentAnimation < 0 || static_cast<std::size_t>(g_currentAnimation) >= bone.m_animations.size())
            continue;
        const std::vector<CAnimation>& samples = bone.m_animations[g_currentAnimation];
        // A bone whose sample count would change, or whose first sample is not a key, counts as a
        // scene change.
        if (samples.size() != length || samples.empty() || !samples[0].m_key)
            result.sceneChanged = true;
        // The budget is asked as if every sample were replaced: each bone's whole current count
        // dropped and the new length added; bones without the current animation count for neither.
        dropped += samples.size();
        added += length;
    }
    if (!PoseBudgetAllows(scene, added, dropped)) {
        ShowMessage(kPoseBudgetMessage, MessageButtons::Ok, MessageIcon::Warning);
        // An empty result, so sceneChanged set above is not reported.
        return LastFrameResult{};
    }
    result.accepted = true;

    g_lastFrame = static_cast<std::int32_t>(*value);
    for (CBone& bone : scene.m_bones)
        bone.FitAnimationLength(g_currentAnimation, g_previousLastFrame + 1);
    if (g_currentFrame >= g_lastFrame)
        g_currentFrame = g_lastFrame;
    if (g_lastFrame != g_previousLastFrame) {
        // Undo entries name frames that may no longer exist.
        scene.ClearUndoRedo();
        result.lengthChanged = true;
    }
    return result;
}

CVector* EditedVector(CCentigrade& scene)
{
    if (!ValidSample(scene))
        return nullptr;
    // Other edit modes have no vector to type into.
    switch (scene.m_editMode) {
    case EditModeTranslate:
        return scene.GetKeyTranslate(g_currentAnimation, g_currentFrame);
    case EditModeRotate:
        return scene.GetKeyRotate(g_currentAnimation, g_currentFrame);
    case EditModeScale:
        return scene.GetKeyScale(g_currentAnimation, g_currentFrame);
    default:
        return nullptr;
    }
}

std::optional<CVector> ShownVector(CCentigrade& scene)
{
    if (scene.m_editMode != EditModeTranslate && scene.m_editMode != EditModeRotate &&
        scene.m_editMode != EditModeScale)
        return std::nullopt;
    const CVector* vector = EditedVector(scene);
    // In a vector mode with no valid sample, a default vector is shown rather than nothing.
    return vector ? *vector : CVector();
}

ValueEditResult ApplyValueEdits(CCentigrade& scene, const std::array<std::string, 3>& texts,
                                const std::array<std::string, 3>& shownTexts)
{
    ValueEditResult result;
    CVector* target = EditedVector(scene);
    const CVector current = target ? *target : CVector();
    float CVector::*const components[3] = {&CVector::m_x, &CVector::m_y, &CVector::m_z};
    CVector typed;
    for (int i = 0; i < 3; ++i) {
        float value = current.*components[i];
        // Only texts that differ from what was shown are parsed; the rest keep the stored value,
        // so the six-decimal display never rounds it.
        if (texts[i] != shownTexts[i]) {
            if (const std::optional<float> number = ParseDecimalNumber(texts[i]))
                value = *number;
            else
                result.refused[i] = true;
        }
        typed.*components[i] = value;
    }
    result.value = typed;

    if (target && current.Compare(typed)) {
        scene.ClearRedo();
        // The snapshot is taken before the write, so undo brings back the old vector.
        scene.PushUndoSnapshot();
        *target = typed;  // a fresh vector: weight 1, no bone, mark 0
        result.changed = true;
    }
    // Interpolation runs even when nothing changed.
    g_editFrame = g_currentFrame;
    scene.InterpolateAllBones();
    if (target)
        result.value = *target;
    return result;
}

std::vector<int> SelectedBoneKeyFrames(const CCentigrade& scene)
{
    std::vector<int> frames;
    if (scene.m_selectedBone < 0 || static_cast<std::size_t>(scene.m_selectedBone) >= scene.m_bones.size())
        return frames;
    const CBone& bone = scene.m_bones[scene.m_selectedBone];
    if (g_currentAnimation < 0 || static_cast<std::size_t>(g_currentAnimation) >= bone.m_animations.size())
        return frames;
    const std::vector<CAnimation>& samples = bone.m_animations[g_currentAnimation];
    // Frames are sample indexes, so they come out ascending, as TickColumns needs.
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (samples[i].m_key)
            frames.push_back(static_cast<int>(i));
    return frames;
}

bool AdvancePlayback()
{
    ++g_currentFrame;
    // Example: last frame 10, at 10: looping gives 0 and true, otherwise 10 and false with
    // playback stopped.
    if (g_currentFrame <= g_lastFrame)
        return true;
    if (g_loopPlayback) {
        g_currentFrame = 0;
        return true;
    }
    g_playing = false;
    g_currentFrame = g_lastFrame;
    return false;
}
