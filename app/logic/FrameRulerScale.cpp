/*
 * Converts between frames and x positions on the ruler by linear scaling with rounding, picks a
 * 1-2-5 spacing for numbered marks, and merges key frames into the distinct pixel columns they
 * land on. Every method reads only left, width and lastFrame.
 */
#include "app/logic/FrameRulerScale.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

int FrameRulerScale::XOf(int frame) const
{
    // With no frames past 0, every frame lies at the left end.
    if (lastFrame <= 0)
        return left;
    // Example: left 10, width 200, lastFrame 100; frame 50 gives 10 + lround(50 * 200 / 100) =
    // 110.
    return left + static_cast<int>(std::lround(static_cast<double>(frame) * width / lastFrame));
}

int FrameRulerScale::FrameAt(int x) const
{
    if (lastFrame <= 0 || width <= 0)
        return 0;
    const long frame = std::lround(static_cast<double>(x - left) * lastFrame / width);
    // Rounded, then held to 0..lastFrame, so a point left of the track gives 0 and one past its
    // end gives lastFrame.
    return frame < 0 ? 0 : frame > lastFrame ? lastFrame : static_cast<int>(frame);
}

int FrameRulerScale::LabelStep(int minSpacing) const
{
    // Example: width 200, lastFrame 1000 gives 0.2 pixels per frame; with minSpacing 30, step 100
    // spans 20 pixels and step 200 spans 40, so 200 is returned.
    const double pixelsPerFrame = lastFrame > 0 ? static_cast<double>(width) / lastFrame : width;
    for (long long decade = 1; decade < 1000000000LL; decade *= 10)
        for (int factor : {1, 2, 5})
            if (pixelsPerFrame * static_cast<double>(decade * factor) >= minSpacing)
                return static_cast<int>(decade * factor);
    // Reached only when no step up to 5 billion frames spans minSpacing, as with width 0.
    return 1000000000;
}

std::vector<int> FrameRulerScale::TickColumns(std::span<const int> ascendingFrames) const
{
    std::vector<int> columns;
    // Keys below 0 and above lastFrame are skipped by bisection.
    auto key = std::lower_bound(ascendingFrames.begin(), ascendingFrames.end(), 0);
    const auto end = std::upper_bound(key, ascendingFrames.end(), lastFrame);
    // XOf never decreases as the frame grows: the keys of one column lie together, and the
    // first key past it is found by bisection.
    while (key != end) {
        const int x = XOf(*key);
        columns.push_back(x);
        key = std::partition_point(key, end, [&](int frame) { return XOf(frame) <= x; });
    }
    return columns;
}
