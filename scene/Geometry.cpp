// Vector arithmetic, triangles of quadrilaterals and the smoothed normals of a model.
//
// All geometry is single precision; lengths take a double square root. The normals are
// computed from the rest vertices on load and on a change of the smoothing angle.
#include "scene/CCentigrade.h"
#include "scene/CFace.h"
#include "scene/CModel.h"
#include "scene/CNormal.h"
#include "scene/CVector.h"
#include "scene/CrowdedVertex.h"
#include "scene/SmoothingThreshold.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// --- CVector -------------------------------------------------------------------------

CVector CVector::Add(const CVector& other) const
{
    return CVector(m_x + other.m_x, m_y + other.m_y, m_z + other.m_z);
}

CVector CVector::Subtract(const CVector& other) const
{
    return CVector(m_x - other.m_x, m_y - other.m_y, m_z - other.m_z);
}

CVector& CVector::operator+=(const CVector& other)
{
    m_x += other.m_x;
    m_y += other.m_y;
    m_z += other.m_z;
    return *this;
}

float CVector::Dot(const CVector& a, const CVector& b)
{
    return a.m_x * b.m_x + a.m_y * b.m_y + a.m_z * b.m_z;
}

CVector& CVector::Cross(const CVector& a, const CVector& b)
{
    // a or b may be this vector.
    const float x = a.m_y * b.m_z - a.m_z * b.m_y;
    const float y = a.m_z * b.m_x - a.m_x * b.m_z;
    const float z = a.m_x * b.m_y - a.m_y * b.m_x;
    m_x = x;
    m_y = y;
    m_z = z;
    return *this;
}

CVector& CVector::Normalize()
{
    const float squares = m_x * m_x + m_y * m_y + m_z * m_z;
    const float length = static_cast<float>(std::sqrt(static_cast<double>(squares)));
    if (length == 0.0f) {
        m_x = 0.0f;
        m_y = 0.0f;
        m_z = 1.0f;
        return *this;
    }
    const float reciprocal = 1.0f / length;
    m_x *= reciprocal;
    m_y *= reciprocal;
    m_z *= reciprocal;
    return *this;
}

bool CVector::Equals(const CVector& other) const
{
    return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z;
}

bool CVector::Compare(const CVector& other) const { return !Equals(other); }

// --- CFace -------------------------------------------------------------------------

namespace {

// This face := the source's corners at the given positions (those the source has), with
// their UVs when the source has any, the source's material and face normal. The corner
// normals stay as they are.
CFace FillTriangle(CFace& face, const CFace& source, const std::size_t (&corners)[3])
{
    face.m_material = source.m_material;
    face.m_normal = source.m_normal;
    face.m_indices.clear();
    face.m_uvs.clear();
    for (std::size_t c : corners) {
        if (c < source.m_indices.size())
            face.m_indices.push_back(source.m_indices[c]);
        if (c < source.m_uvs.size())
            face.m_uvs.push_back(source.m_uvs[c]);
    }
    return face;
}

}  // namespace

CFace CFace::MakeFirstTriangle(const CFace& source)
{
    static constexpr std::size_t kCorners[3] = {0, 1, 2};
    return FillTriangle(*this, source, kCorners);
}

CFace CFace::MakeSecondTriangle(const CFace& source)
{
    static constexpr std::size_t kCorners[3] = {0, 2, 3};
    return FillTriangle(*this, source, kCorners);
}

// --- CModel: normals ---------------------------------------------------------------

namespace {

bool CornersInRange(const CFace& face, std::size_t vertexCount)
{
    for (std::int32_t v : face.m_indices)
        if (v < 0 || static_cast<std::size_t>(v) >= vertexCount)
            return false;
    return true;
}

}  // namespace

void CModel::BuildSmoothingLists()
{
    const std::size_t vertexCount = m_vertices.size();
    const std::size_t faceCount = m_faces.size();

    // Faces naming a vertex the model lacks are left out of every list.
    std::vector<unsigned char> usable(faceCount);
    for (std::size_t j = 0; j < faceCount; ++j)
        usable[j] = CornersInRange(m_faces[j], vertexCount);

    // Face list of every vertex, each allocated once at its final size.
    m_vertexNormals.resize(vertexCount);
    {
        std::vector<std::int32_t> uses(vertexCount, 0);
        for (std::size_t j = 0; j < faceCount; ++j)
            if (usable[j])
                for (std::int32_t v : m_faces[j].m_indices)
                    ++uses[v];
        for (std::size_t v = 0; v < vertexCount; ++v) {
            FaceList& list = m_vertexNormals[v].m_faces;
            list.clear();
            list.reserve(uses[v]);
        }
    }
    for (std::size_t j = 0; j < faceCount; ++j)
        if (usable[j])
            for (std::int32_t v : m_faces[j].m_indices)
                m_vertexNormals[v].m_faces.push_back(static_cast<std::int32_t>(j));

    // Face normals: normalised (A - B) x (A - C) of the first three corners.
    for (std::size_t j = 0; j < faceCount; ++j) {
        CFace& face = m_faces[j];
        if (!usable[j] || face.m_indices.size() < 3)
            continue;
        const CVector& a = m_vertices[face.m_indices[0]];
        const CVector& b = m_vertices[face.m_indices[1]];
        const CVector& c = m_vertices[face.m_indices[2]];
        face.m_normal.Cross(a.Subtract(b), a.Subtract(c)).Normalize();
    }

    // Each face's corner normals, one per corner. Their face lists stay empty: the corner
    // normals are summed straight from the faces at each vertex. A face left out has no face
    // to average, so its corners take (0, 0, 1) here.
    for (std::size_t j = 0; j < faceCount; ++j) {
        std::vector<CNormal>& corners = m_faces[j].m_cornerNormals;
        corners.resize(m_faces[j].m_indices.size());
        for (CNormal& corner : corners) {
            corner.m_faces.clear();
            if (!usable[j]) {
                corner.m_x = 0.0f;
                corner.m_y = 0.0f;
                corner.m_z = 1.0f;
            }
        }
    }
    FacesChanged();
}

namespace {

// At a vertex of up to this many entries every pair of faces is tested, as the rule reads,
// each at most once: about kPairwiseFaces / 2 tests per corner. Beyond it the faces are
// grouped (CrowdedVertexSmoothing), whose cost grows about as n log n but whose sums may
// differ in the last bits where a corner takes some of the faces there.
constexpr std::size_t kPairwiseFaces = 1024;

// The sums at a vertex of at most kPairwiseFaces entries (as CrowdedVertexSmoothing::Sums):
// each pair tested once, the dot product being the same both ways, and each sum added in the
// order of the list, bit for bit as the rule gives it.
class PairwiseSmoothing {
public:
    explicit PairwiseSmoothing(const SmoothingThreshold& threshold) : m_threshold(threshold) {}

    const std::vector<CVector>& Sums(std::span<const std::int32_t> atVertex, const std::vector<CFace>& faces)
    {
        const std::size_t n = atVertex.size();
        const std::size_t words = (n + 63) / 64;  // per row of the matrix
        const auto take = [&](std::size_t entry, std::size_t other) {
            m_taken[entry * words + other / 64] |= std::uint64_t(1) << other % 64;
        };
        m_normals.resize(n);
        m_taken.assign(n * words, 0);
        for (std::size_t i = 0; i < n; ++i) {
            m_normals[i] = faces[atVertex[i]].m_normal;
            take(i, i);
            for (std::size_t k = 0; k < i; ++k)
                if (atVertex[k] == atVertex[i] || m_threshold.Passes(CVector::Dot(m_normals[i], m_normals[k]))) {
                    take(i, k);
                    take(k, i);
                }
        }
        m_sums.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            CVector sum(0.0f, 0.0f, 0.0f);
            for (std::size_t w = 0; w < words; ++w)
                for (std::uint64_t bits = m_taken[i * words + w]; bits != 0; bits &= bits - 1)
                    sum += m_normals[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            m_sums[i] = sum;
        }
        return m_sums;
    }

private:
    SmoothingThreshold m_threshold;
    std::vector<CVector> m_normals;
    // A square bit matrix, a row per entry: bit k of row i when entry i's face takes entry k.
    std::vector<std::uint64_t> m_taken;
    std::vector<CVector> m_sums;
};

void SetNormalized(CNormal& corner, CVector sum)
{
    sum.Normalize();
    corner.m_x = sum.m_x;
    corner.m_y = sum.m_y;
    corner.m_z = sum.m_z;
}

}  // namespace

// A corner averages its own face and every face at its vertex whose normal lies within the
// threshold, in the order of the vertex's face list; a dot product that rounds beyond +-1 has
// no angle, so that face is left out. A face that uses the vertex twice counts twice. The
// corners of one face at one vertex take the same faces, so each vertex is done in one go.
void CModel::ComputeCornerNormals()
{
    const SmoothingThreshold threshold(m_smoothingAngle / 360.0f * 6.2831855f);
    const std::size_t faceCount = m_faces.size();
    const std::size_t vertexCount = std::min(m_vertices.size(), m_vertexNormals.size());
    PairwiseSmoothing pairwise(threshold);
    CrowdedVertexSmoothing crowded(threshold);
    std::vector<std::int32_t> listed;
    for (std::size_t v = 0; v < vertexCount; ++v) {
        listed.clear();
        for (std::int32_t k : m_vertexNormals[v].m_faces)
            if (k >= 0 && static_cast<std::size_t>(k) < faceCount)
                listed.push_back(k);  // else a list older than the faces
        const std::vector<CVector>& sums =
            listed.size() <= kPairwiseFaces ? pairwise.Sums(listed, m_faces) : crowded.Sums(listed, m_faces);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (i > 0 && listed[i] == listed[i - 1])
                continue;
            CFace& face = m_faces[listed[i]];
            for (std::size_t c = 0; c < std::min(face.m_indices.size(), face.m_cornerNormals.size()); ++c)
                if (face.m_indices[c] == static_cast<std::int32_t>(v))
                    SetNormalized(face.m_cornerNormals[c], sums[i]);
        }
    }
    FacesChanged();
}

void CModel::StoreVertexNormals()
{
    // Faces left out of the smoothing lists give no vertex its normal either.
    const std::size_t vertexCount = std::min(m_vertices.size(), m_vertexNormals.size());
    for (const CFace& face : m_faces) {
        if (!CornersInRange(face, vertexCount))
            continue;
        const std::size_t corners = std::min(face.m_indices.size(), face.m_cornerNormals.size());
        for (std::size_t c = 0; c < corners; ++c) {
            const std::int32_t v = face.m_indices[c];
            const CNormal& corner = face.m_cornerNormals[c];
            CNormal& target = m_vertexNormals[v];
            target.m_x = corner.m_x;
            target.m_y = corner.m_y;
            target.m_z = corner.m_z;
        }
    }
}

void CModel::TriangulateFrom(const CModel& source)
{
    std::vector<CFace> triangles;
    std::size_t count = 0;
    for (const CFace& face : source.m_faces)
        count += face.m_indices.size() == 3 ? 1 : face.m_indices.size() == 4 ? 2 : 0;
    triangles.reserve(count);
    CFace scratch;
    for (const CFace& face : source.m_faces) {
        if (face.m_indices.size() == 3) {
            triangles.push_back(face);
        } else if (face.m_indices.size() == 4) {
            triangles.push_back(scratch.MakeFirstTriangle(face));
            triangles.push_back(scratch.MakeSecondTriangle(face));
        }
    }
    m_faces = std::move(triangles);
    FacesChanged();
}

std::uint64_t CModel::NewFaceRevision()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// --- CCentigrade -------------------------------------------------------------------

namespace {

void RecomputeModelNormals(std::vector<CModel>& models)
{
    for (CModel& model : models) {
        model.BuildSmoothingLists();
        model.ComputeCornerNormals();
        model.StoreVertexNormals();
    }
}

}  // namespace

void CCentigrade::RecomputeNormals() { RecomputeModelNormals(m_models); }

void CCentigrade::RecomputeBackgroundNormals() { RecomputeModelNormals(m_backgroundModels); }
