/*
 * Load reads a whole file and hands its bytes to Decode, which runs imagedecoding::Decode and
 * moves the resulting pixels and sizes into the members. Both reset the members first, so a failed
 * call leaves an empty image.
 */
#include "scene/DibStream.h"

#include "platform/RegularFile.h"
#include "scene/ImageDecoding.h"

namespace {

// No image within the pixel budget needs a file much larger than its pixels.
constexpr std::uint64_t kMaxFileSize = 2 * imagedecoding::kPixelBudget;

}  // namespace

bool DibStream::Load(const std::string& path, std::uint64_t budget, imagedecoding::Limit* beyond)
{
    m_pixels.clear();
    m_width = m_height = m_components = 0;
    if (beyond)
        *beyond = imagedecoding::Limit::None;
    RegularFile file;
    std::vector<std::uint8_t> data;
    // A file larger than twice the pixel budget is refused by its size before any byte of it is
    // read.
    if (!file.Open(path) || file.Size() > kMaxFileSize || !file.ReadRest(data))
        return false;
    return Decode(data.data(), data.size(), budget, beyond);
}

bool DibStream::Decode(const std::uint8_t* data, std::size_t size, std::uint64_t budget, imagedecoding::Limit* beyond)
{
    m_pixels.clear();
    m_width = m_height = m_components = 0;
    imagedecoding::Image image;
    // On failure the members keep the empty state set above.
    if (!imagedecoding::Decode(data, size, image, budget, beyond))
        return false;
    m_pixels = std::move(image.pixels);
    m_width = image.width;
    m_height = image.height;
    m_components = image.channels;
    return true;
}
