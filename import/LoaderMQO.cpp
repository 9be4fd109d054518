/*
 * Reads a Metasequoia text file into the scene. Load runs the header check and then the top-level
 * chunks inside mqo::RunGuarded, which turns an error raised by any step into Load's return code.
 * Material chunks fill the scene's materials only for files older than 3.92. Objects named "bone…"
 * become scene bones, and every other object not named "anchor…" is merged into one model that is
 * added to the scene.
 */
#include "import/LoaderMQO.h"

#include "import/MqoGrammar.h"
#include "scene/CCentigrade.h"
#include "scene/Globals.h"

#include <string>
#include <utility>

LoaderMQO::LoaderMQO(CCentigrade* scene, std::FILE* file)
    : m_scene(scene), m_file(file), m_reader(std::make_unique<AsciiFileString>(file))
{
}

LoaderMQO::~LoaderMQO() = default;

std::int32_t LoaderMQO::Load()
{
    return mqo::RunGuarded([this] {
        ReadHeader();
        ReadChunks();
    });
}

void LoaderMQO::ReadHeader() { mqo::ReadHeader(*m_reader, mqo::AcceptedVersion::AtLeast10); }

void LoaderMQO::ReadChunks()
{
    // The scene's bones when the read began, and where those its bone objects take off wait
    // for a later one (for this read only, unless the caller keeps them).
    const std::size_t sceneBones = m_scene->m_bones.size();
    std::vector<CCentigrade::DroppedBone> ownSetAside;
    // Bones set aside must outlast every bone object of this read, so a caller without its own
    // list gets one that lives until ReadChunks returns.
    std::vector<CCentigrade::DroppedBone>* const setAside = m_setAside ? m_setAside : &ownSetAside;
    CModel merged;
    const auto onMaterial = [this] {
        // A scene file of 3.92 or later carries its own materials: then the rows reach the
        // top level one by one and are passed over.
        if (g_fileVersion < kVersion392)
            ReadMaterialChunk();
    };
    const auto onObject = [&](const std::string& name) {
        if (name.starts_with("bone")) {
            CModel bones;
            bones.m_name = name;
            if (!ReadObjectChunk(bones))
                mqo::Fail(MqoErrorSyntax);
            // Too many bones, or a pose budget overrun, fails the whole read with its own code, so
            // the message can name the limit.
            switch (m_scene->CreateBonesFromObject(bones, setAside, sceneBones)) {
            case CCentigrade::BoneObjectResult::Made: break;
            case CCentigrade::BoneObjectResult::TooMany: mqo::Fail(MqoErrorTooLarge);
            case CCentigrade::BoneObjectResult::PastPoseBudget: mqo::Fail(MqoErrorPoseBudget);
            }
        } else if (!name.starts_with("anchor")) {
            // The merged model ends up named after the last ordinary object: objects "body" then
            // "hair" give a model named "hair".
            merged.m_name = name;
            CModel object;
            object.m_name = name;
            if (!ReadObjectChunk(object))
                mqo::Fail(MqoErrorSyntax);
            merged.MergeObject(std::move(object));
        }
    };
    mqo::ReadTopLevel(*m_reader, onMaterial, onObject);
    // Reached only when the top-level read raised no error; a file with no ordinary objects still
    // adds one empty model.
    m_scene->m_models.push_back(std::move(merged));
}

void LoaderMQO::ReadMaterialChunk()
{
    using I = mqo::MaterialItem;
    mqo::ReadMaterialRows(*m_reader,
                          {I::Shader, I::Dbls, I::Uid, I::Col, I::Dif, I::Amb, I::Spc, I::Emi, I::Power, I::Tex,
                           I::Aplane, I::Bump},
                          m_scene->m_materials, m_scene->m_nextMaterialId, false);
}

int LoaderMQO::ReadObjectChunk(CModel& model)
{
    mqo::ObjectOptions options;
    options.readFacet = true;
    // Face material indices are shifted by the scene's next material id when the import began:
    // with a base of 3, M(0) names material 3.
    options.materialBase = m_materialIdBase;
    return mqo::ReadObjectBody(*m_reader, model, options);
}

void LoaderMQO::ReadVertexChunk(CModel& model) { mqo::ReadVertexRows(*m_reader, model); }

void LoaderMQO::ReadFaceChunk(CModel& model) { mqo::ReadFaceRows(*m_reader, model, m_materialIdBase); }

void LoaderMQO::SkipChunk(int tokenCount) { mqo::SkipChunk(*m_reader, tokenCount); }

void LoaderMQO::SkipBinaryData(int tokenCount) { mqo::SkipBinaryData(*m_reader, tokenCount); }
