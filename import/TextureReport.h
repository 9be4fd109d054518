// Textures that fail to load while a report is open (a model read, a reload of every
// material) are told in one message when the outermost report closes: the first file names
// and, when there are more, how many files failed in all. A file refused by one of the
// limits on decoded images has the limit told after its name. Without an open report a
// failure is told at once.
#pragma once

#include "scene/ImageDecoding.h"

#include <string>

class TextureReport {
public:
    TextureReport();
    ~TextureReport();
    TextureReport(const TextureReport&) = delete;
    TextureReport& operator=(const TextureReport&) = delete;

    // A texture name (CP932) that could not be loaded; beyond: the limit that refused it.
    static void Failed(const std::string& textureName, imagedecoding::Limit beyond = imagedecoding::Limit::None);
    // Forgets the failures collected so far: the open report will tell none of them.
    static void Discard();
};
