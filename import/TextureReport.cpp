/*
 * Collects texture failures in one shared NamedReport. Each TextureReport opens it when made and
 * closes it when destroyed, so reports nested inside one another give a single message when the
 * outermost ends. Failed adds the texture name with a note on the limit that refused it, or shows
 * the failure at once when no report is open.
 */
#include "import/TextureReport.h"

#include "import/NamedReport.h"
#include "platform/Messages.h"
#include "scene/DibStreamCache.h"

namespace {

const char* const kFailure = "テクスチャファイルの読み込みに失敗しました";

NamedReport& Report()
{
    static NamedReport report(kFailure, "ファイル");
    return report;
}

// A number with its thousands parted by commas: "16,384".
std::string Grouped(std::uint64_t number)
{
    std::string digits = std::to_string(number);
    // Commas go in from the right, three digits apart: 1234567 becomes 1234,567, then 1,234,567.
    for (std::size_t i = digits.size(); i > 3; i -= 3)
        digits.insert(i - 3, ",");
    return digits;
}

constexpr std::uint64_t kMegabyte = std::uint64_t(1) << 20;
// Keeps the per-image size, told in whole megabytes, exact.
static_assert(imagedecoding::kPixelBudget % kMegabyte == 0);

// The line telling a limit; none for Limit::None. The scene's budget is told as it is (in
// bytes when it is no whole number of MB).
std::string LimitNote(imagedecoding::Limit limit)
{
    const std::uint64_t budget = DibStreamCache::Budget();
    switch (limit) {
    case imagedecoding::Limit::None: break;
    case imagedecoding::Limit::Side:
        return FormatMessage1("（画像の一辺は %1 ピクセルまでです）", Grouped(imagedecoding::kMaxSide));
    case imagedecoding::Limit::ImageBytes:
        return FormatMessage1("（1 枚の画像は %1 MB までです）", Grouped(imagedecoding::kPixelBudget / kMegabyte));
    case imagedecoding::Limit::Budget:
        return budget % kMegabyte == 0
                   ? FormatMessage1("（デコード後のテクスチャは全部で %1 MB までです）", Grouped(budget / kMegabyte))
                   : FormatMessage1("（デコード後のテクスチャは全部で %1 バイトまでです）", Grouped(budget));
    }
    return {};
}

}  // namespace

TextureReport::TextureReport() { Report().Open(); }

TextureReport::~TextureReport() { Report().Close(); }

void TextureReport::Failed(const std::string& textureName, imagedecoding::Limit beyond)
{
    // With no report open, nothing would tell the name later, so only the heading and any limit
    // note are shown now.
    if (!Report().IsOpen()) {
        const std::string note = LimitNote(beyond);
        ShowMessage(note.empty() ? kFailure : kFailure + ("\n" + note), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    Report().Add(textureName, LimitNote(beyond));
}

void TextureReport::Discard() { Report().Discard(); }
