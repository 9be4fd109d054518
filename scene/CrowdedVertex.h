// Smoothing sums at a vertex shared by many faces, in time about n log n for its n faces.
//
// A corner averages its own face and every face at its vertex whose normal passes the
// smoothing threshold against its face's normal. Testing every pair costs n^2 at a vertex of
// n faces (a disc of 30,000 segments around one centre, a cone's apex). Here the faces that
// share a normal bit for bit share one test and one sum, and the distinct normals stand in a
// k-d tree whose nodes carry their normals' sum and bounding box, so that a whole node is
// taken or left when the dot products over its box lie safely on one side of the threshold;
// only pairs close to the threshold, or close to a dot product of +-1, are tested one by one.
// Normals along a curve (a disc, a cone, a sphere's pole) cost about log n each; normals
// spread over an area cost more, about the square root of n each (100,000 faces of random
// heights around one vertex: half a second), and n distinct normals all so close to each
// other that their dot products may round above 1 must all be tested pair by pair.
//
// The sums are bit for bit the list-order sums of the pair-by-pair loop when a corner takes
// every face at the vertex (the same sum for all such corners, computed once) or only faces
// of its own normal. Otherwise they are added in another order and may differ in the last
// bits.
#pragma once

#include "scene/CFace.h"
#include "scene/CVector.h"
#include "scene/SmoothingThreshold.h"

#include <cstdint>
#include <span>
#include <vector>

class CrowdedVertexSmoothing {
public:
    explicit CrowdedVertexSmoothing(const SmoothingThreshold& threshold);

    // atVertex: the faces at one vertex in list order, each an index into faces; a face using
    // the vertex k times stands there k times in a row. Returns, for each entry, the sum of
    // the normals of the entries its face averages: every entry of its own face, and every
    // entry of another face whose normal passes the threshold against its face's normal.
    // Valid until the next call.
    const std::vector<CVector>& Sums(std::span<const std::int32_t> atVertex, const std::vector<CFace>& faces);

private:
    // Entries whose normals are equal bit for bit.
    struct Group {
        CVector normal;
        std::int64_t entries = 0;
        CVector sum;                 // the normal added once per entry, starting from zero
        bool selfPasses = false;     // the normal passes against itself
        CVector passingSum;          // the sums of the groups passing against this one
        std::int64_t passingEntries = 0;
    };
    struct Keyed {
        std::uint32_t x, y, z;  // the normal's bits
        std::int32_t entry;
    };
    struct Node {
        float lo[3];
        float hi[3];
        double maxSquare = 0.0;  // the greatest squared length of its normals
        CVector sum;             // of its groups' sums
        std::int64_t entries = 0;
        std::int32_t begin = 0;  // its groups: m_items[begin, end)
        std::int32_t end = 0;
        std::int32_t first = -1;  // the children; -1 for a leaf
        std::int32_t second = -1;
    };
    enum class Verdict { Pass, Fail, Mixed };

    void GroupEqualNormals(std::span<const std::int32_t> atVertex, const std::vector<CFace>& faces);
    std::int32_t BuildTree(std::int32_t begin, std::int32_t end);
    // Whether every normal in the node passes against q, none does, or it is not settled.
    Verdict Classify(const CVector& q, double qSquare, const Node& node) const;
    // Adds the sums and entries of the groups passing against q.
    void Query(const CVector& q, CVector& sum, std::int64_t& entries);

    SmoothingThreshold m_threshold;
    double m_passFrom;  // the least float dot product that passes
    std::vector<Keyed> m_keyed;
    std::vector<Group> m_groups;
    std::vector<std::int32_t> m_groupOf;  // per entry
    std::vector<std::int32_t> m_items;    // groups with finite normals, in tree order
    std::vector<Node> m_nodes;            // the root first
    std::vector<std::int32_t> m_stack;
    std::vector<CVector> m_sums;
};
