// Many distinct small textures for the benchmarks: 1 x 1 RGB PNG files t0.png, t1.png, ...,
// each of its own colour, and model files whose materials name the first n of them (or all
// the first), written into a folder of their own under the temporary folder and removed at
// exit. Readers make that folder current, as the document does.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace benchdata {

inline const std::filesystem::path& ManyTexturesFolder()
{
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kmx-many-textures-" + std::to_string(::getpid()));
    return folder;
}

inline std::string TextureName(int i) { return "t" + std::to_string(i) + ".png"; }

// The bytes of a 1 x 1 RGB PNG of that colour (its pixel stored without compression).
inline std::vector<std::uint8_t> OnePixelPng(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const auto crc32 = [](const std::uint8_t* data, std::size_t size) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < size; ++i) {
            crc ^= data[i];
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& body) {
        const auto bigEndian = [&](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8)
                png.push_back(static_cast<std::uint8_t>(v >> shift));
        };
        bigEndian(static_cast<std::uint32_t>(body.size()));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), body.begin(), body.end());
        bigEndian(crc32(png.data() + start, png.size() - start));
    };
    chunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0});  // 1 x 1, 8 bits, RGB
    // zlib: one stored block of the row (filter byte 0 and the pixel), then its Adler-32.
    const std::array<std::uint8_t, 4> row = {0, r, g, b};
    std::uint32_t a = 1, s = 0;
    for (std::uint8_t byte : row) {
        a = (a + byte) % 65521;
        s = (s + a) % 65521;
    }
    const std::uint32_t adler = (s << 16) | a;
    chunk("IDAT", {0x78, 0x01, 0x01, 4, 0, 0xFB, 0xFF, row[0], row[1], row[2], row[3],
                   static_cast<std::uint8_t>(adler >> 24), static_cast<std::uint8_t>(adler >> 16),
                   static_cast<std::uint8_t>(adler >> 8), static_cast<std::uint8_t>(adler)});
    chunk("IEND", {});
    return png;
}

inline void RemoveManyTextures()
{
    std::error_code ignored;
    std::filesystem::remove_all(ManyTexturesFolder(), ignored);
}

// Makes sure t0.png ... t(count-1).png exist; false when they could not be written.
inline bool WriteTextures(int count)
{
    static int written = 0;
    static const int removal = std::atexit(RemoveManyTextures);
    static_cast<void>(removal);
    std::error_code error;
    std::filesystem::create_directories(ManyTexturesFolder(), error);
    for (; written < count; ++written) {
        const std::vector<std::uint8_t> png = OnePixelPng(static_cast<std::uint8_t>(written),
                                                          static_cast<std::uint8_t>(written >> 8), 0x80);
        std::FILE* file = std::fopen((ManyTexturesFolder() / TextureName(written)).c_str(), "wb");
        if (!file)
            return false;
        const bool complete = std::fwrite(png.data(), 1, png.size(), file) == png.size();
        if (std::fclose(file) != 0 || !complete)
            return false;
    }
    return true;
}

// A model file of `count` materials, each naming its own texture or, with oneFile, all
// naming t0.png, and no objects; its path, empty when it could not be written.
inline std::string WriteModelNamingTextures(int count, bool oneFile = false)
{
    if (!WriteTextures(oneFile ? 1 : count))
        return std::string();
    const std::string name = "model" + std::to_string(count) + (oneFile ? "-one" : "") + ".mqo";
    const std::string path = (ManyTexturesFolder() / name).string();
    std::string text = "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\n";
    text += "Material " + std::to_string(count) + " {\r\n";
    for (int i = 0; i < count; ++i)
        text += "\t\"m" + std::to_string(i) + "\" col(1.000 1.000 1.000 1.000) dif(0.800) tex(\"" +
                TextureName(oneFile ? 0 : i) + "\")\r\n";
    text += "}\r\nEof\r\n";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::string();
    const bool complete = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && complete ? path : std::string();
}

}  // namespace benchdata
