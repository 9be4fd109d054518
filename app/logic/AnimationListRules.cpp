/*
 * Carries out the animation list's scene operations and keeps the playback globals in step with
 * them. LastFrameOf reads a last frame from bone 0's samples, and selecting and deleting both take
 * it from there. Add and duplicate append a material map only after the scene has grown, and
 * delete erases one, so maps and animations stay one to one.
 */
#include "app/logic/AnimationListRules.h"

#include "platform/Messages.h"
#include "scene/CCentigrade.h"
#include "scene/Globals.h"
#include "scene/PoseBudget.h"

namespace {

// Bone 0's samples of an animation less one, or nothing when bone 0 has no such animation.
bool LastFrameOf(const CCentigrade& scene, int animation, std::int32_t& lastFrame)
{
    if (scene.m_bones.empty() || animation < 0)
        return false;
    const CBone& bone = scene.m_bones[0];
    if (static_cast<std::size_t>(animation) >= bone.m_animations.size())
        return false;
    // For example, 101 samples of that animation give last frame 100, and none gives -1.
    lastFrame = static_cast<std::int32_t>(bone.m_animations[animation].size()) - 1;
    return true;
}

}  // namespace

std::string AnimationLastFrameText(const CCentigrade& scene, int animation)
{
    if (scene.m_bones.empty())
        return "100";
    std::int32_t lastFrame = -1;
    // Its result is ignored, so an animation that bone 0 lacks shows as "-1".
    LastFrameOf(scene, animation, lastFrame);
    return std::to_string(lastFrame);
}

bool SelectAnimation(CCentigrade& scene, int animation)
{
    std::int32_t lastFrame = 0;
    // Both checks must pass before any global changes, so a refused selection leaves frame, last
    // frame and current animation as they were.
    if (animation < 0 || static_cast<std::size_t>(animation) >= scene.m_animationNames.size() ||
        !LastFrameOf(scene, animation, lastFrame))
        return false;
    g_currentAnimation = animation;
    g_currentFrame = 0;
    g_lastFrame = lastFrame;
    return true;
}

bool AddAnimationWithMap(CCentigrade& scene)
{
    if (!scene.AddAnimation()) {
        ShowMessage(kPoseBudgetMessage, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    scene.AddMaterialMap();
    return true;
}

bool DuplicateCurrentAnimation(CCentigrade& scene)
{
    const std::size_t before = scene.m_animationNames.size();
    if (!scene.DuplicateAnimation(g_currentAnimation)) {
        ShowMessage(kPoseBudgetMessage, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    // A duplicate that succeeds without adding a name added nothing, and is detected by the
    // unchanged count.
    if (scene.m_animationNames.size() == before)
        return false;  // no free name: no map either, so maps and animations stay in step
    scene.AddMaterialMap();
    return true;
}

void DeleteCurrentAnimation(CCentigrade& scene)
{
    const std::int32_t index = g_currentAnimation;
    if (index >= 0 && static_cast<std::size_t>(index) < scene.m_materialMaps.size())
        scene.m_materialMaps.erase(scene.m_materialMaps.begin() + index);
    scene.DeleteAnimation(index);
    const auto count = static_cast<std::int32_t>(scene.m_animationNames.size());
    // Deleting index 2 of three leaves a count of 2, so the current animation becomes 1.
    if (g_currentAnimation >= count)
        g_currentAnimation = count - 1;
    g_currentFrame = 0;
    std::int32_t lastFrame = 0;
    // When bone 0 lacks the new current animation, g_lastFrame keeps its old value.
    if (LastFrameOf(scene, g_currentAnimation, lastFrame))
        g_lastFrame = lastFrame;
    scene.ClearUndoRedo();
    // Deleting the only animation left a fresh one, which needs its map.
    if (scene.m_materialMaps.size() < scene.m_animationNames.size())
        scene.AddMaterialMap();
}
