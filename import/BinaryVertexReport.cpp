/*
 * Collects the names of objects whose vertices were stored in binary form and so were skipped,
 * into one shared report that each BinaryVertexReport opens on construction and closes on
 * destruction; with no report open, each skipped object gets its own warning at once.
 */
#include "import/BinaryVertexReport.h"

#include "import/NamedReport.h"
#include "platform/Messages.h"

namespace {

NamedReport& Report()
{
    // A function-local static, so every instance and call shares this one report.
    static NamedReport report("次のオブジェクトの頂点はバイナリ形式（BVertex）で保存されているため読み込めませんでした",
                              "オブジェクト");
    return report;
}

}  // namespace

BinaryVertexReport::BinaryVertexReport() { Report().Open(); }

BinaryVertexReport::~BinaryVertexReport() { Report().Close(); }

void BinaryVertexReport::Skipped(const std::string& objectName)
{
    if (!Report().IsOpen()) {
        ShowMessage(Report().Message({{objectName, {}}}), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    Report().Add(objectName);
}

void BinaryVertexReport::Discard() { Report().Discard(); }
