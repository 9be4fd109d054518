/*
 * Sets up and resets the one scene, gives access to the selected bone's pose samples, and searches
 * those samples for keys. The constructor and ResetScene set the defaults. EmptiedCopy makes a
 * copy of the settings without copying the large lists: it swaps them into a temporary scene while
 * the copy is made. The sample accessors all go through IsBoneAndAnimationSelected and
 * SelectedSamples. The key searches walk the frames 0..g_lastFrame cyclically, one step at a time.
 */
#include "scene/CCentigrade.h"

#include "scene/Globals.h"

CCentigrade::CCentigrade()
{
    m_camera.m_translate = CVector(0, 0, -2000);
    m_camera.m_rotate = CVector(20, 10, 0);
    ResetScene();
}

void CCentigrade::ResetScene()
{
    m_materials.clear();
    m_backgroundMaterials.clear();
    m_models.clear();
    m_backgroundModels.clear();
    m_bones.clear();
    m_animationNames.clear();
    // One name but no bones, so no samples are needed for it yet.
    m_animationNames.emplace_back("Animation_0");
    m_followOffset = CVector(0, 0, 0);
    m_reserved = 0;
    m_nextMaterialId = 0;
    m_nextBackgroundMaterialId = 0;
    // -1 means no bone; IsBoneAndAnimationSelected rejects any negative index.
    m_selectedBone = -1;
    m_weightMapRange = 0;
    m_shiftDown = false;
    m_hermite = true;
    m_smoothingAngle = 89.5f;
    ResetCamera();
    ClearUndoRedo();
}

void CCentigrade::ResetCamera()
{
    m_camera.m_rotate = CVector(20, 10, 0);
    m_camera.m_translate = CVector(0, 0, -2000);
    m_zoom = 100.0f;
    m_fieldOfView = 10.0f;
    m_backgroundColor = MakeRgb(30, 65, 90);
}

void CCentigrade::ClearUndoRedo()
{
    m_undoAnimations.clear();
    m_undoFrames.clear();
    m_undoEditFrames.clear();
    m_undoPoses.clear();
    m_redoAnimations.clear();
    m_redoFrames.clear();
    m_redoEditFrames.clear();
    m_redoPoses.clear();
}

CCentigrade CCentigrade::EmptiedCopy()
{
    // What ResetScene empties is set aside while the rest is copied.
    const auto swapContent = [](CCentigrade& a, CCentigrade& b) {
        a.m_materials.swap(b.m_materials);
        a.m_backgroundMaterials.swap(b.m_backgroundMaterials);
        a.m_models.swap(b.m_models);
        a.m_backgroundModels.swap(b.m_backgroundModels);
        a.m_bones.swap(b.m_bones);
        a.m_undoPoses.swap(b.m_undoPoses);
        a.m_redoPoses.swap(b.m_redoPoses);
    };
    // A default-built scene has empty lists, so the swap leaves this scene holding empty ones
    // while `content` holds the real ones.
    CCentigrade content;
    swapContent(*this, content);
    try {
        // With the seven large lists swapped out, this copies only settings and the smaller lists.
        CCentigrade copy = *this;
        swapContent(*this, content);
        // The reset on the copy empties what the swap did not cover, such as the animation names
        // and the remaining undo and redo stacks.
        copy.ResetScene();
        return copy;
    } catch (...) {
        // If the copy throws, the lists go back to this scene before the exception travels on.
        swapContent(*this, content);
        throw;
    }
}

CMaterial* CCentigrade::GetCurrentMaterial()
{
    // m_currentMaterial can be 0 while the list is empty; that gives null.
    if (m_currentMaterial < 0 || static_cast<std::size_t>(m_currentMaterial) >= m_materials.size())
        return nullptr;
    return &m_materials[m_currentMaterial];
}

bool CCentigrade::IsBoneAndAnimationSelected() const
{
    // g_currentAnimation is checked against the names only; SelectedSamples checks the bone's own
    // animation count separately.
    return m_selectedBone >= 0 && static_cast<std::size_t>(m_selectedBone) < m_bones.size() &&
           g_currentAnimation >= 0 && static_cast<std::size_t>(g_currentAnimation) < m_animationNames.size();
}

const std::vector<CAnimation>* CCentigrade::SelectedSamples(std::int32_t animation) const
{
    if (!IsBoneAndAnimationSelected())
        return nullptr;
    const CBone& bone = m_bones[m_selectedBone];
    if (animation < 0 || static_cast<std::size_t>(animation) >= bone.m_animations.size())
        return nullptr;
    return &bone.m_animations[animation];
}

CVector* CCentigrade::SelectedSampleVector(std::int32_t animation, std::int32_t frame, CVector CAnimation::*member)
{
    const std::vector<CAnimation>* samples = SelectedSamples(animation);
    if (!samples || frame < 0 || static_cast<std::size_t>(frame) >= samples->size())
        return &m_zeroVector;
    // Indexed again through m_bones because SelectedSamples hands out a const pointer.
    return &(m_bones[m_selectedBone].m_animations[animation][frame].*member);
}

CVector* CCentigrade::GetKeyTranslate(std::int32_t animation, std::int32_t frame)
{
    return SelectedSampleVector(animation, frame, &CAnimation::m_translate);
}

CVector* CCentigrade::GetKeyRotate(std::int32_t animation, std::int32_t frame)
{
    return SelectedSampleVector(animation, frame, &CAnimation::m_rotate);
}

CVector* CCentigrade::GetKeyScale(std::int32_t animation, std::int32_t frame)
{
    return SelectedSampleVector(animation, frame, &CAnimation::m_scale);
}

void CCentigrade::ResetDeformedVertices()
{
    for (CModel& model : m_models)
        model.ResetDeformedVertices();
}

void CCentigrade::BuildBoneVertexLists()
{
    for (CModel& model : m_models)
        model.BuildBoneVertexLists(m_bones);
}

// Bindings are matched by model and vertex index; stored entries without a model or vertex
// to go to are dropped.
void CCentigrade::RestoreVertexBindings()
{
    // Only the models present in both lists are matched.
    const std::size_t models = std::min(m_loadedModels.size(), m_models.size());
    for (std::size_t i = 0; i < models; ++i) {
        const std::vector<CVector>& stored = m_loadedModels[i].m_vertices;
        std::vector<CVector>& target = m_models[i].m_vertices;
        const std::size_t n = std::min(stored.size(), target.size());
        for (std::size_t v = 0; v < n; ++v)
            target[v].m_boneIndex = stored[v].m_boneIndex;
    }
    // Rebuilds each bone's vertex list from the bone indices just restored.
    BuildBoneVertexLists();
}

// Steps one frame at a time (wrapping at both ends) to the nearest key. Returns the frame
// unchanged when nothing is selected, or when no sample of the animation is a key.
std::int32_t CCentigrade::FindPreviousKey(std::int32_t animation, std::int32_t frame) const
{
    const std::vector<CAnimation>* samples = SelectedSamples(animation);
    if (!samples || g_lastFrame < 0)
        return frame;
    std::int32_t f = frame;
    // g_lastFrame + 1 steps visit every frame once, with the starting frame last. For example,
    // with g_lastFrame 3 and frame 1 the order is 0, 3, 2, 1. The 64-bit counter cannot overflow
    // when g_lastFrame is INT32_MAX.
    for (std::int64_t step = 0; step <= g_lastFrame; ++step) {
        if (--f < 0)
            f = g_lastFrame;
        // Frames past the end of the bone's samples are skipped, not treated as keys.
        if (static_cast<std::size_t>(f) < samples->size() && (*samples)[f].m_key)
            return f;
    }
    return frame;
}

std::int32_t CCentigrade::FindNextKey(std::int32_t animation, std::int32_t frame) const
{
    const std::vector<CAnimation>* samples = SelectedSamples(animation);
    if (!samples || g_lastFrame < 0)
        return frame;
    std::int32_t f = frame;
    for (std::int64_t step = 0; step <= g_lastFrame; ++step) {
        // A frame at or past g_lastFrame, or a negative one, wraps to 0. For example, with
        // g_lastFrame 3 and frame 1 the order is 2, 3, 0, 1.
        if (f >= g_lastFrame || f < 0)
            f = 0;
        else
            ++f;
        if (static_cast<std::size_t>(f) < samples->size() && (*samples)[f].m_key)
            return f;
    }
    return frame;
}
