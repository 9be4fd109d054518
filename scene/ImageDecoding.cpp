/*
 * Checks decoded sizes against the limits, recognises PNG and JPEG by their first bytes, and hands
 * data to the decoder its format calls for. Decode clears beyond, tries each signature check in a
 * fixed order, and passes anything unmatched to stb_image. A std::bad_alloc or std::length_error
 * from any decoder becomes a plain false.
 */
#include "scene/ImageDecoding.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace imagedecoding {

bool FitsLimits(std::uint64_t width, std::uint64_t height, std::uint64_t channels, std::uint64_t scratch,
                std::uint64_t budget, Limit* beyond)
{
    // An empty image fails without setting beyond.
    if (width == 0 || height == 0)
        return false;
    Limit limit = Limit::None;
    // Sides are checked first, which keeps the products small: 8192 x 8192 x 4 is exactly
    // kPixelBudget, so it passes with scratch 0 and fails with scratch 1.
    if (width > kMaxSide || height > kMaxSide)
        limit = Limit::Side;
    else if (const std::uint64_t bytes = width * height * channels; bytes * (1 + scratch) > kPixelBudget)
        limit = Limit::ImageBytes;
    else if (bytes > budget)
        limit = Limit::Budget;
    // beyond is written only on failure.
    if (limit != Limit::None && beyond)
        *beyond = limit;
    return limit == Limit::None;
}

bool IsPng(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool IsJpeg(const std::uint8_t* data, std::size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool Decode(const std::uint8_t* data, std::size_t size, Image& image, std::uint64_t budget, Limit* beyond)
{
    if (beyond)
        *beyond = Limit::None;
    try {
        if (IsPng(data, size))
            return DecodePng(data, size, image, budget, beyond);
        if (IsJpeg(data, size))
            return DecodeJpeg(data, size, image, budget, beyond);
        if (IsPnm(data, size))
            return DecodePnm(data, size, image, budget, beyond);
        if (IsHdr(data, size))
            return DecodeHdr(data, size, image, budget, beyond);
        if (IsPsd(data, size))
            return DecodePsd(data, size, image, budget, beyond);
        if (IsPic(data, size))
            return DecodePic(data, size, image, budget, beyond);
        // stb_image takes whatever no signature above matched.
        return DecodeWithStb(data, size, image, budget, beyond);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace imagedecoding
