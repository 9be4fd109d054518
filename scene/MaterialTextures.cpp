// Texture images of materials and their hand-over to OpenGL through the bridge. Materials
// that show the same image share its texture object.
#include "scene/CCentigrade.h"
#include "scene/CMaterial.h"
#include "scene/DibStream.h"
#include "scene/DibStreamCache.h"
#include "scene/GlBridge.h"
#include "scene/Globals.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kGlRgb = 0x1907;
constexpr std::uint32_t kGlRgba = 0x1908;

// The image each texture object was made from, until the object is freed.
std::unordered_map<std::uint32_t, std::weak_ptr<DibStream>>& TextureImages()
{
    static std::unordered_map<std::uint32_t, std::weak_ptr<DibStream>> images;
    return images;
}

// Where the last search found a material showing a texture object. The next search starts
// there: materials that take a new image in turn let the old one go in turn, and the next
// of them to show it is found at once.
std::size_t& SearchStart()
{
    static std::size_t start = 0;
    return start;
}

// Some material of the scene shows an image whose texture object this is. heldByCaller: the
// image the caller still holds, if any, as it lets go of it.
bool SceneShowsTexture(std::uint32_t texture, const DibStream* heldByCaller)
{
    // An image that nobody else holds is shown by no material.
    if (const auto made = TextureImages().find(texture); made != TextureImages().end()) {
        const long holders = made->second.use_count();
        if (holders == 0 || (holders == 1 && made->second.lock().get() == heldByCaller))
            return false;
    }
    std::vector<CMaterial>& main = g_scene.m_materials;
    std::vector<CMaterial>& background = g_scene.m_backgroundMaterials;
    const std::size_t count = main.size() + background.size();
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = (SearchStart() + n) % count;
        const CMaterial& material = i < main.size() ? main[i] : background[i - main.size()];
        if (material.m_image && material.m_image->m_textureId == texture) {
            SearchStart() = i;
            return true;
        }
    }
    return false;
}

// Uploads the material's image waiting for a rendering context. replaced: the image the
// material showed until now, if its caller still holds it.
bool UploadPending(CMaterial& material, const DibStream* replaced)
{
    const GlBridge& gl = GetGlBridge();
    if (!material.m_textureUploadPending || !material.m_image || material.m_image->m_pixels.empty() ||
        !gl.uploadTexture || !GlContextIsCurrent())
        return false;
    material.m_textureUploadPending = false;
    // The first material to show an image makes its texture object; the others take it.
    if (material.m_image->m_textureId == 0) {
        DibStream& image = *material.m_image;
        image.m_textureId = gl.uploadTexture(image, material.m_channels, material.m_pixelFormat);
        if (image.m_textureId != 0)
            TextureImages()[image.m_textureId] = material.m_image;
    }
    if (material.m_image->m_textureId == 0)
        return false;
    // The texture object of the image this one replaces is freed once no material shows it.
    const std::uint32_t previous = std::exchange(material.m_textureId, material.m_image->m_textureId);
    if (previous != 0 && previous != material.m_textureId && gl.deleteTexture &&
        !SceneShowsTexture(previous, replaced)) {
        gl.deleteTexture(previous);
        TextureImages().erase(previous);
    }
    return true;
}

}  // namespace

bool CMaterial::HasTexture() const { return !m_texture.empty() && m_image && !m_image->m_pixels.empty(); }

bool CMaterial::UploadTexture(const std::string& path, const DibStream* replaced, imagedecoding::Limit* beyond)
{
    m_textureUploadPending = false;
    std::shared_ptr<DibStream> image = DibStreamCache::Load(path, replaced, beyond);
    if (!image)
        return false;
    m_image = std::move(image);
    if (m_image->m_components == 4) {
        m_channels = 4;
        m_pixelFormat = kGlRgba;
    } else {
        m_image->m_components = 3;
        m_channels = 3;
        m_pixelFormat = kGlRgb;
    }
    m_textureUploadPending = true;
    UploadPending(*this, replaced);
    return true;
}

bool CMaterial::UploadPendingTexture() { return UploadPending(*this, nullptr); }

void CMaterial::Apply()
{
    if (!GlContextIsCurrent())
        return;
    if (m_textureUploadPending)
        UploadPendingTexture();
    const GlBridge& gl = GetGlBridge();
    if (gl.applyMaterial)
        gl.applyMaterial(*this);
}

void CCentigrade::DeleteTextures(bool forgetDecodedImages)
{
    const GlBridge& gl = GetGlBridge();
    const bool current = GlContextIsCurrent() && gl.deleteTexture;
    for (std::vector<CMaterial>* list : {&m_materials, &m_backgroundMaterials}) {
        for (CMaterial& material : *list) {
            if (current) {
                gl.deleteTexture(material.m_textureId);
                // An image not yet taken by this material may hold another texture object.
                if (material.m_image && material.m_image->m_textureId != 0 &&
                    material.m_image->m_textureId != material.m_textureId)
                    gl.deleteTexture(material.m_image->m_textureId);
            }
            TextureImages().erase(material.m_textureId);
            if (material.m_image) {
                TextureImages().erase(material.m_image->m_textureId);
                material.m_image->m_textureId = 0;
            }
            material.m_image.reset();
            material.m_textureUploadPending = false;
        }
    }
    if (forgetDecodedImages) {
        TextureImages().clear();
        DibStreamCache::Clear();
    }
}

void CCentigrade::UploadPendingTextures()
{
    for (std::vector<CMaterial>* list : {&m_materials, &m_backgroundMaterials})
        for (CMaterial& material : *list)
            material.UploadPendingTexture();
}
