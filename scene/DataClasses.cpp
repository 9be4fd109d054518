// Construction, copies and the scene-file records of the small data classes.
#include "platform/Archive.h"
#include "scene/CAnimation.h"
#include "scene/CBone.h"
#include "scene/CFace.h"
#include "scene/CMaterial.h"
#include "scene/CModel.h"
#include "scene/CUV.h"
#include "scene/CVector.h"
#include "scene/Globals.h"
#include "scene/PoseBudget.h"
#include "scene/SceneFile.h"
#include "scene/SceneLimits.h"

#include <cstdio>
#include <unordered_map>

namespace {

// Smallest number of bytes one record takes in the file being read, so that a count can be
// checked against what is left before anything is allocated.
std::size_t VectorRecordBytes()
{
    // Files after kVersion331 hold only a bone index and a weight per vertex; from kVersion300 up
    // to kVersion331 they also hold x, y and z first, and before kVersion300 they hold no weight.
    // The three sizes follow those field lists.
    if (g_fileVersion > kVersion331)
        return 8;
    return g_fileVersion >= kVersion300 ? 20 : 16;
}

// Samples an animation stored without any is read with.
constexpr std::size_t kSamplesOfAnEmptyAnimation = 10;

std::size_t AnimationRecordBytes()
{
    // Older files store each sample as three vector records (translate, rotate, scale) and the
    // key; newer ones store nine floats and the key.
    return g_fileVersion < kVersion331 ? 3 * VectorRecordBytes() + 1 : 37;
}

}  // namespace

// --- CVector -------------------------------------------------------------------------

void CVector::Serialize(CArchive& ar)
{
    // Storing writes only the bone index and the weight, never the coordinates. So files written
    // now are read through the newer branch, which skips x, y and z too.
    if (ar.IsStoring()) {
        ar << m_boneIndex << m_weight;
        return;
    }
    // Only older files carry coordinates here. Without a stored weight (before kVersion300),
    // m_weight keeps whatever value it already held.
    if (g_fileVersion <= kVersion331)
        ar >> m_x >> m_y >> m_z;
    ar >> m_boneIndex;
    if (g_fileVersion >= kVersion300)
        ar >> m_weight;
}

// --- CUV ---------------------------------------------------------------------------

void CUV::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_u << m_v;
    else
        ar >> m_u >> m_v;
}

// --- CFace -------------------------------------------------------------------------

void CFace::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The record is the material, the corner count, the corners, the UV count and the UVs. The
        // face normal and the corner normals are not stored.
        ar << m_material << static_cast<std::int32_t>(m_indices.size());
        for (std::int32_t i : m_indices)
            ar << i;
        ar << static_cast<std::int32_t>(m_uvs.size());
        for (CUV& uv : m_uvs)
            uv.Serialize(ar);
        return;
    }
    ar >> m_material;
    // Each count is read with the bytes one element takes in the file: 4 per corner index, 8 per
    // UV of two floats.
    m_indices.assign(ar.ReadCount(4), 0);
    for (std::int32_t& i : m_indices)
        ar >> i;
    m_uvs.assign(ar.ReadCount(8), CUV());
    for (CUV& uv : m_uvs)
        uv.Serialize(ar);
}

// --- CAnimation --------------------------------------------------------------------

void CAnimation::Reset()
{
    // Identity sample: no translation, no rotation, unit scale, and not a key.
    m_translate = CVector(0, 0, 0);
    m_rotate = CVector(0, 0, 0);
    m_scale = CVector(1, 1, 1);
    m_key = false;
}

void CAnimation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_translate.m_x << m_translate.m_y << m_translate.m_z;
        ar << m_rotate.m_x << m_rotate.m_y << m_rotate.m_z;
        ar << m_scale.m_x << m_scale.m_y << m_scale.m_z;
        ar << m_key;
        return;
    }
    // Older files store each part through CVector::Serialize, so these vectors also take a bone
    // index and, from kVersion300, a weight from the file.
    if (g_fileVersion < kVersion331) {
        m_translate.Serialize(ar);
        m_rotate.Serialize(ar);
        m_scale.Serialize(ar);
    } else {
        ar >> m_translate.m_x >> m_translate.m_y >> m_translate.m_z;
        ar >> m_rotate.m_x >> m_rotate.m_y >> m_rotate.m_z;
        ar >> m_scale.m_x >> m_scale.m_y >> m_scale.m_z;
    }
    ar >> m_key;
}

// --- CBone -------------------------------------------------------------------------

CBone::CBone() : CBone(static_cast<std::size_t>(g_lastFrame < 0 ? 0 : g_lastFrame) + 1) {}

// Asking for zero samples still gives one. The default constructor asks for g_lastFrame + 1, and 1
// when g_lastFrame is negative. Sample 0 is always a key.
CBone::CBone(std::size_t samples)
{
    m_animations.resize(1);
    m_animations[0].resize(samples > 0 ? samples : 1);
    m_animations[0][0].m_key = true;
}

// Example: with g_lastFrame 29 and firstFrame 10, the animation gets 30 samples, samples 10 to 29
// are reset and 0 to 9 keep their values. When firstFrame exceeds g_lastFrame, only the length
// changes. Frame 0 ends up a key either way.
void CBone::FitAnimationLength(std::int32_t animation, std::int32_t firstFrame)
{
    if (animation < 0 || static_cast<std::size_t>(animation) >= m_animations.size() || g_lastFrame < 0)
        return;
    std::vector<CAnimation>& samples = m_animations[animation];
    samples.resize(static_cast<std::size_t>(g_lastFrame) + 1);
    for (std::int32_t f = firstFrame < 0 ? 0 : firstFrame; f <= g_lastFrame; ++f)
        samples[f].Reset();
    samples[0].m_key = true;
}

// Storing writes the name, the animation count, and for each animation its sample count and
// samples. Id, parent, head and tail are written nowhere here, but older files carry them.
void CBone::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << static_cast<std::int32_t>(m_animations.size());
        for (std::vector<CAnimation>& samples : m_animations) {
            ar << static_cast<std::int32_t>(samples.size());
            for (CAnimation& sample : samples)
                sample.Serialize(ar);
        }
        return;
    }
    const bool old = g_fileVersion <= kVersion331;
    ar >> m_name;
    if (old)
        ar >> m_id >> m_parent >> m_headVertex >> m_tailVertex;
    // The number of animations is capped at kMaxAnimationsPerBone before any animation is sized.
    m_animations.resize(ar.ReadCount(4, kMaxAnimationsPerBone));
    for (std::vector<CAnimation>& samples : m_animations) {
        std::int32_t count = 0;
        ar >> count;
        if (count <= 0) {
            // Nothing stored: the animation keeps what it had, at ten samples. Those the file
            // does not hold cost as padding does, and may never be more than padding could
            // be allowed for the samples the whole file can hold.
            ar.CountMadeUp(kSamplesOfAnEmptyAnimation);
            // Made-up samples count against the same pose budget as stored ones. The check runs
            // before resize, so an oversized scene throws before allocating.
            if (ar.Held() + ar.MadeUp() > PoseSampleBudget())
                throw PoseBudgetExceeded(ar.Position());
            samples.resize(kSamplesOfAnEmptyAnimation);
            const std::uint64_t fileBytes = ar.Position() + ar.BytesLeft();
            // The allowance is derived from how many sample records the whole file could hold: its
            // position plus the bytes left, divided by the smallest record size.
            if (ar.MadeUp() > scenefile::PaddingAllowance(fileBytes / AnimationRecordBytes()))
                ar.Fail("the bones' animations would be padded beyond the limit");
            continue;
        }
        // A count larger than the remaining bytes could hold fails before anything is allocated.
        if (static_cast<std::size_t>(count) > ar.BytesLeft() / AnimationRecordBytes())
            ar.Fail("sample count larger than the data left");
        // Held samples are counted before the budget check and the resize, so the check sees this
        // animation's samples too.
        ar.CountHeld(static_cast<std::uint64_t>(count));
        if (ar.Held() + ar.MadeUp() > PoseSampleBudget())
            throw PoseBudgetExceeded(ar.Position());
        samples.resize(count);
        for (CAnimation& sample : samples)
            sample.Serialize(ar);
    }
    if (old) {
        m_head.Serialize(ar);
        m_tail.Serialize(ar);
    }
}

// --- CModel ------------------------------------------------------------------------

void CModel::Serialize(CArchive& ar)
{
    // Storing writes only the vertex count and, for each vertex, its bone index and weight. Name,
    // mirror axis, smoothing angle and faces are not written.
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_vertices.size());
        for (CVector& v : m_vertices)
            v.Serialize(ar);
        return;
    }
    const bool old = g_fileVersion <= kVersion331;
    std::int32_t vertexCount = 0, faceCount = 0;
    // Older files put the legacy value, the name, both counts, the mirror axis and the smoothing
    // angle before the vertices.
    if (old) {
        ar >> m_legacyValue >> m_name;
        vertexCount = ar.ReadCount(VectorRecordBytes());
        // 12 bytes is the smallest face record: material, corner count and UV count with no
        // corners or UVs.
        faceCount = ar.ReadCount(12);
        ar >> m_mirrorAxis >> m_smoothingAngle;
    } else {
        vertexCount = ar.ReadCount(VectorRecordBytes());
    }
    // This repeats the remaining-bytes check with the per-vertex size, before the vertices are
    // allocated.
    if (static_cast<std::size_t>(vertexCount) > ar.BytesLeft() / VectorRecordBytes())
        ar.Fail("vertex count larger than the data left");
    m_vertices.assign(vertexCount, CVector());
    for (CVector& v : m_vertices)
        v.Serialize(ar);
    if (old) {
        m_faces.clear();
        // Old files carry the faces; the model file supplies them again, so they are read
        // one at a time and dropped.
        for (std::int32_t i = 0; i < faceCount; ++i) {
            CFace face;
            face.Serialize(ar);
        }
    }
}

// The copy is whole, so bone index, weight and mark come along with the coordinates.
void CModel::ResetDeformedVertices() { m_deformedVertices = m_vertices; }

// One pass over the vertices, whatever the number of bones: each vertex goes to the list of
// the first bone with its id, and bones that share an id then copy that list. Ids are
// normally the bones' indices and are found by index; any other id (negative, too large) is
// looked up.
void CModel::BuildBoneVertexLists(std::vector<CBone>& bones) const
{
    const std::size_t count = bones.size();
    std::vector<std::int32_t> ownerByIndexId(count, -1);
    std::unordered_map<std::int32_t, std::int32_t> ownerByOtherId;
    std::vector<std::int32_t> owners(count);
    // Example: ids [0, 5, 0] on three bones. Id 0 goes to bone 0, and id 5 (not below 3) goes to
    // the map as bone 1. Bone 2 finds id 0 already owned, so owners[2] is 0 and bone 2 later
    // copies bone 0's list.
    for (std::size_t b = 0; b < count; ++b) {
        bones[b].m_boundVertices.clear();
        const std::int32_t id = bones[b].m_id;
        std::int32_t& owner = id >= 0 && static_cast<std::size_t>(id) < count
                                  ? ownerByIndexId[id]
                                  : ownerByOtherId.try_emplace(id, -1).first->second;
        if (owner < 0)
            owner = static_cast<std::int32_t>(b);
        owners[b] = owner;
    }
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        const std::int32_t id = m_vertices[i].m_boneIndex;
        std::int32_t owner = -1;
        if (id >= 0 && static_cast<std::size_t>(id) < count) {
            owner = ownerByIndexId[id];
        } else if (!ownerByOtherId.empty()) {
            const auto found = ownerByOtherId.find(id);
            if (found != ownerByOtherId.end())
                owner = found->second;
        }
        // A vertex whose bone index no bone carries joins no list. Lists come out ascending
        // because i ascends.
        if (owner >= 0)
            bones[owner].m_boundVertices.push_back(static_cast<std::int32_t>(i));
    }
    // Bones sharing an id get a copy of the first such bone's list, not a shared one.
    for (std::size_t b = 0; b < count; ++b)
        if (owners[b] != static_cast<std::int32_t>(b))
            bones[b].m_boundVertices = bones[owners[b]].m_boundVertices;
}

// --- CMaterial ---------------------------------------------------------------------

CMaterial::CMaterial() { UpdateGlColors(); }

CMaterial::CMaterial(std::int32_t id) : m_id(id)
{
    char name[32];
    // "NoMaterial_" plus at most eleven characters of an int fits in 32 bytes.
    std::snprintf(name, sizeof name, "NoMaterial_%d", static_cast<int>(id));
    m_name = name;
    UpdateGlColors();
}

void CMaterial::UpdateGlColors()
{
    // Diffuse, ambient and emission are the colour scaled by their strengths; specular is a grey
    // of the specular strength. All four keep the colour's alpha. Example: colour 0.8 with ambient
    // 0.25 gives ambient 0.2.
    const float r = m_color[0], g = m_color[1], b = m_color[2], a = m_color[3];
    m_glDiffuse = {r * m_diffuse, g * m_diffuse, b * m_diffuse, a};
    m_glAmbient = {m_ambient * r, m_ambient * g, m_ambient * b, a};
    m_glSpecular = {m_specular, m_specular, m_specular, a};
    m_glEmission = {m_emissive * r, m_emissive * g, m_emissive * b, a};
}

void CMaterial::Serialize(CArchive& ar)
{
    // Toon colour and texture are always written but read only from kVersion392; older files leave
    // the defaults.
    if (ar.IsStoring()) {
        ar << m_id << m_name;
        for (float c : m_color)
            ar << c;
        ar << m_diffuse << m_ambient << m_emissive << m_specular << m_power;
        ar << m_texture << m_alphaPlane << m_bump;
        for (float c : m_toonColor)
            ar << c;
        ar << m_toonTexture;
        return;
    }
    // Reading does not renew the GL colour arrays; UpdateGlColors does that.
    ar >> m_id >> m_name;
    for (float& c : m_color)
        ar >> c;
    ar >> m_diffuse >> m_ambient >> m_emissive >> m_specular >> m_power;
    ar >> m_texture >> m_alphaPlane >> m_bump;
    if (g_fileVersion >= kVersion392) {
        for (float& c : m_toonColor)
            ar >> c;
        ar >> m_toonTexture;
    }
}
