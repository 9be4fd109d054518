// Smoothing sums at a vertex shared by many faces.
#include "scene/CrowdedVertex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <tuple>

namespace {

// A node of at most this many distinct normals is a leaf, its normals tested one by one.
constexpr std::int32_t kLeafGroups = 8;

bool Finite(const CVector& v) { return std::isfinite(v.m_x) && std::isfinite(v.m_y) && std::isfinite(v.m_z); }

float Component(const CVector& v, int axis) { return axis == 0 ? v.m_x : axis == 1 ? v.m_y : v.m_z; }

double SquaredLength(const CVector& v)
{
    const double x = v.m_x, y = v.m_y, z = v.m_z;
    return x * x + y * y + z * z;
}

// The least float dot product in [-1, 1] that passes, +infinity when none does. The test
// falls monotonically with the angle, so a dot product passes exactly when it lies in
// [that, 1]: bisect over the floats of [-1, 1] in their order.
double PassFrom(const SmoothingThreshold& threshold)
{
    // The floats of [-1, 1] numbered in order: -1 is 0, -0 is the bits of 1.0f, 1 twice that.
    const auto toFloat = [](std::int64_t i) {
        constexpr std::int64_t kOne = std::bit_cast<std::int32_t>(1.0f);  // bits of 1.0f
        return i <= kOne ? -std::bit_cast<float>(static_cast<std::int32_t>(kOne - i))
                         : std::bit_cast<float>(static_cast<std::int32_t>(i - kOne));
    };
    constexpr std::int64_t kLast = 2 * std::int64_t(std::bit_cast<std::int32_t>(1.0f));
    if (!threshold.Passes(1.0f))
        return std::numeric_limits<double>::infinity();
    std::int64_t fails = -1, passes = kLast;  // toFloat(passes) passes; all below fails do not
    while (passes - fails > 1) {
        const std::int64_t middle = fails + (passes - fails) / 2;
        (threshold.Passes(toFloat(middle)) ? passes : fails) = middle;
    }
    return toFloat(passes);
}

}  // namespace

CrowdedVertexSmoothing::CrowdedVertexSmoothing(const SmoothingThreshold& threshold)
    : m_threshold(threshold), m_passFrom(PassFrom(threshold))
{
}

const std::vector<CVector>& CrowdedVertexSmoothing::Sums(std::span<const std::int32_t> atVertex,
                                                         const std::vector<CFace>& faces)
{
    const auto n = static_cast<std::int64_t>(atVertex.size());
    GroupEqualNormals(atVertex, faces);

    // What every corner that takes all the faces at the vertex gets, added in list order.
    CVector all(0.0f, 0.0f, 0.0f);
    for (std::int32_t k : atVertex)
        all += faces[k].m_normal;

    // A normal with an infinite or undefined component makes every dot product with it
    // infinite or undefined: it passes against nothing, not even itself. The others go into
    // the tree.
    m_items.clear();
    for (std::size_t g = 0; g < m_groups.size(); ++g)
        if (Finite(m_groups[g].normal))
            m_items.push_back(static_cast<std::int32_t>(g));
    m_nodes.clear();
    if (!m_items.empty())
        BuildTree(0, static_cast<std::int32_t>(m_items.size()));

    for (Group& group : m_groups) {
        group.passingSum = CVector(0.0f, 0.0f, 0.0f);
        group.passingEntries = 0;
        if (Finite(group.normal))
            Query(group.normal, group.passingSum, group.passingEntries);
    }

    // Each run of one face's entries. Its corner takes its own entries and the passing
    // groups: all of its own group too when equal normals pass against each other.
    m_sums.resize(atVertex.size());
    for (std::int64_t i = 0; i < n;) {
        std::int64_t end = i + 1;
        while (end < n && atVertex[end] == atVertex[i])
            ++end;
        const Group& group = m_groups[m_groupOf[i]];
        CVector sum;
        if (group.selfPasses) {
            sum = group.passingEntries == n ? all : group.passingSum;
        } else if (group.passingEntries + (end - i) == n) {
            sum = all;
        } else {
            sum = CVector(0.0f, 0.0f, 0.0f);
            for (std::int64_t own = i; own < end; ++own)
                sum += group.normal;
            if (group.passingEntries > 0)
                sum += group.passingSum;
        }
        std::fill(m_sums.begin() + i, m_sums.begin() + end, sum);
        i = end;
    }
    return m_sums;
}

void CrowdedVertexSmoothing::GroupEqualNormals(std::span<const std::int32_t> atVertex,
                                               const std::vector<CFace>& faces)
{
    m_keyed.resize(atVertex.size());
    for (std::size_t i = 0; i < atVertex.size(); ++i) {
        const CVector& normal = faces[atVertex[i]].m_normal;
        m_keyed[i] = {std::bit_cast<std::uint32_t>(normal.m_x), std::bit_cast<std::uint32_t>(normal.m_y),
                      std::bit_cast<std::uint32_t>(normal.m_z), static_cast<std::int32_t>(i)};
    }
    std::sort(m_keyed.begin(), m_keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.x, a.y, a.z, a.entry) < std::tie(b.x, b.y, b.z, b.entry);
    });
    m_groups.clear();
    m_groupOf.resize(atVertex.size());
    for (std::size_t i = 0; i < m_keyed.size(); ++i) {
        const Keyed& key = m_keyed[i];
        const Keyed* previous = i > 0 ? &m_keyed[i - 1] : nullptr;
        if (!previous || std::tie(key.x, key.y, key.z) != std::tie(previous->x, previous->y, previous->z)) {
            const CVector& normal = faces[atVertex[key.entry]].m_normal;
            m_groups.emplace_back();
            m_groups.back().normal = CVector(normal.m_x, normal.m_y, normal.m_z);
        }
        ++m_groups.back().entries;
        m_groupOf[key.entry] = static_cast<std::int32_t>(m_groups.size() - 1);
    }
    for (Group& group : m_groups) {
        group.selfPasses = m_threshold.Passes(CVector::Dot(group.normal, group.normal));
        group.sum = CVector(0.0f, 0.0f, 0.0f);
        for (std::int64_t e = 0; e < group.entries; ++e)
            group.sum += group.normal;
    }
}

std::int32_t CrowdedVertexSmoothing::BuildTree(std::int32_t begin, std::int32_t end)
{
    Node node;
    node.begin = begin;
    node.end = end;
    for (int axis = 0; axis < 3; ++axis) {
        node.lo[axis] = std::numeric_limits<float>::infinity();
        node.hi[axis] = -std::numeric_limits<float>::infinity();
    }
    for (std::int32_t i = begin; i < end; ++i) {
        const CVector& normal = m_groups[m_items[i]].normal;
        for (int axis = 0; axis < 3; ++axis) {
            const float c = Component(normal, axis);
            node.lo[axis] = std::min(node.lo[axis], c);
            node.hi[axis] = std::max(node.hi[axis], c);
        }
        node.maxSquare = std::max(node.maxSquare, SquaredLength(normal));
    }
    const auto index = static_cast<std::int32_t>(m_nodes.size());
    m_nodes.push_back(node);
    if (end - begin <= kLeafGroups) {
        CVector sum(0.0f, 0.0f, 0.0f);
        std::int64_t entries = 0;
        for (std::int32_t i = begin; i < end; ++i) {
            sum += m_groups[m_items[i]].sum;
            entries += m_groups[m_items[i]].entries;
        }
        m_nodes[index].sum = sum;
        m_nodes[index].entries = entries;
        return index;
    }
    // Halves along the box's longest side.
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (node.hi[a] - node.lo[a] > node.hi[axis] - node.lo[axis])
            axis = a;
    const std::int32_t middle = begin + (end - begin) / 2;
    std::nth_element(m_items.begin() + begin, m_items.begin() + middle, m_items.begin() + end,
                     [&](std::int32_t a, std::int32_t b) {
                         return Component(m_groups[a].normal, axis) < Component(m_groups[b].normal, axis);
                     });
    const std::int32_t first = BuildTree(begin, middle);
    const std::int32_t second = BuildTree(middle, end);
    Node& built = m_nodes[index];
    built.first = first;
    built.second = second;
    built.sum = m_nodes[first].sum;
    built.sum += m_nodes[second].sum;
    built.entries = m_nodes[first].entries + m_nodes[second].entries;
    return index;
}

// The float dot product of q with any normal n in the box lies within the exact bounds of
// q.n widened by the rounding of three products and two sums (under 1.8e-7 of the sum of the
// products' magnitudes, plus what underflow loses). Beyond +-1 none passes; between them the
// ones from m_passFrom up. The box gives bounds that are loose by about its size; near q,
// where the dot products approach 1 only as the square of the distance,
// q.n = (|q|^2 + |n|^2 - |q - n|^2) / 2 gives a far closer upper bound. The bounds are taken
// in double precision, whose own rounding the margins cover too.
CrowdedVertexSmoothing::Verdict CrowdedVertexSmoothing::Classify(const CVector& q, double qSquare,
                                                                 const Node& node) const
{
    double low = 0.0, high = 0.0, magnitude = 0.0, distance = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double c = Component(q, axis);
        const double a = c * node.lo[axis];
        const double b = c * node.hi[axis];
        low += std::min(a, b);
        high += std::max(a, b);
        magnitude += std::max(std::abs(a), std::abs(b));
        const double outside = std::max({node.lo[axis] - c, c - node.hi[axis], 0.0});
        distance += outside * outside;
    }
    if (!(magnitude <= 1e30))
        return Verdict::Mixed;  // the float products might overflow
    const double lengths = qSquare + node.maxSquare;
    high = std::min(high, (lengths - distance) / 2 + lengths * 1e-15);
    const double slack = magnitude * 2.5e-7 + 1e-38;
    low -= slack;
    high += slack;
    if (high < -1.0 || low > 1.0 || high < m_passFrom)
        return Verdict::Fail;
    if (low >= -1.0 && high <= 1.0 && low >= m_passFrom)
        return Verdict::Pass;
    return Verdict::Mixed;
}

void CrowdedVertexSmoothing::Query(const CVector& q, CVector& sum, std::int64_t& entries)
{
    const double qSquare = SquaredLength(q);
    m_stack.assign(1, 0);
    while (!m_stack.empty()) {
        const Node& node = m_nodes[m_stack.back()];
        m_stack.pop_back();
        switch (Classify(q, qSquare, node)) {
        case Verdict::Pass:
            sum += node.sum;
            entries += node.entries;
            break;
        case Verdict::Fail:
            break;
        case Verdict::Mixed:
            if (node.first < 0) {
                for (std::int32_t i = node.begin; i < node.end; ++i) {
                    const Group& group = m_groups[m_items[i]];
                    if (m_threshold.Passes(CVector::Dot(q, group.normal))) {
                        sum += group.sum;
                        entries += group.entries;
                    }
                }
            } else {
                m_stack.push_back(node.second);
                m_stack.push_back(node.first);
            }
        }
    }
}
