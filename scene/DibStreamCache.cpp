#include "scene/DibStreamCache.h"

#include "platform/FileSystem.h"
#include "scene/DibStream.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

// Every load costs the same however many images are held: the versions are found by their
// stamp and the other versions of a file by the file, and the bytes held are a running total,
// told by each image when it dies (no material shows it any more).

namespace {

// What tells one file from another (device, inode), and one version of it from another (size
// and modification time in seconds and nanoseconds), however its path is spelt.
using FileStamp = std::array<std::int64_t, 5>;
using FileId = std::array<std::int64_t, 2>;

FileId FileOf(const FileStamp& stamp) { return {stamp[0], stamp[1]}; }

struct StampHash {
    template <std::size_t N>
    std::size_t operator()(const std::array<std::int64_t, N>& values) const
    {
        std::size_t hash = 0;
        for (const std::int64_t value : values)
            hash = (hash ^ std::hash<std::int64_t>()(value)) * 0x100000001B3ull;
        return hash;
    }
};

// A version of a file: its image while some material shows it, or its failure.
struct Entry {
    std::weak_ptr<DibStream> image;
    const DibStream* address = nullptr;  // the image, to know it by; null for a failure
    std::uint64_t bytes = 0;
    std::uint64_t retryBelow = 0;  // a failure for want of room: tried again below this many bytes
    imagedecoding::Limit beyond = imagedecoding::Limit::None;  // of a failure
    bool failed() const { return address == nullptr; }
};

// The versions of one file held here.
struct FileEntries {
    std::size_t versions = 0;
    std::uint64_t bytes = 0;           // of its images alive
    std::optional<FileStamp> failure;  // at most one: a new version's load forgets the others
};

struct Index {
    std::unordered_map<FileStamp, Entry, StampHash> versions;
    std::unordered_map<FileId, FileEntries, StampHash> files;
    std::unordered_map<const DibStream*, FileStamp> images;  // the images alive, to their version
    std::uint64_t heldBytes = 0;                              // of the images alive

    void Add(const FileStamp& stamp, Entry entry)
    {
        FileEntries& file = files[FileOf(stamp)];
        ++file.versions;
        if (entry.failed()) {
            file.failure = stamp;
        } else {
            file.bytes += entry.bytes;
            heldBytes += entry.bytes;
            images.emplace(entry.address, stamp);
        }
        versions.emplace(stamp, std::move(entry));
    }

    void Remove(std::unordered_map<FileStamp, Entry, StampHash>::iterator found)
    {
        const auto file = files.find(FileOf(found->first));
        if (found->second.failed()) {
            file->second.failure.reset();
        } else {
            file->second.bytes -= found->second.bytes;
            heldBytes -= found->second.bytes;
            images.erase(found->second.address);
        }
        if (--file->second.versions == 0)
            files.erase(file);
        versions.erase(found);
    }

    // The failure of the file remembered, of whatever version.
    void ForgetFailure(const FileId& id)
    {
        const auto file = files.find(id);
        if (file != files.end() && file->second.failure)
            Remove(versions.find(*file->second.failure));
    }
};

// The index lives as long as the cache does not forget everything: Clear starts a new one,
// and the images of the old one, dying later, find theirs gone. So does an image dying after
// the index at the program's end.
std::shared_ptr<Index>& CurrentIndex()
{
    static std::shared_ptr<Index> index = std::make_shared<Index>();
    return index;
}

// An image of the cache, with what takes it out of its index when the last holder lets it go.
struct CachedImage {
    DibStream image;
    std::weak_ptr<Index> index;
    FileStamp stamp{};

    CachedImage() = default;
    CachedImage(const CachedImage&) = delete;
    CachedImage& operator=(const CachedImage&) = delete;
    ~CachedImage()
    {
        if (const std::shared_ptr<Index> owner = index.lock()) {
            const auto found = owner->versions.find(stamp);
            if (found != owner->versions.end() && found->second.address == &image)
                owner->Remove(found);
        }
    }
};

std::uint64_t& BudgetBytes()
{
    static std::uint64_t bytes = DibStreamCache::kSceneBudget;
    return bytes;
}

bool ReadStamp(const std::string& path, FileStamp& stamp)
{
    struct stat status {};
    if (::stat(fs_cp932::ToFileSystem(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    stamp = {static_cast<std::int64_t>(status.st_dev), static_cast<std::int64_t>(status.st_ino),
             static_cast<std::int64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
             static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
    return true;
}

// Bytes of the images alive, leaving out what is being replaced: the other versions of the
// file loaded (a reload holds both for a moment), and the image a material lets go of when
// nobody else holds it.
std::uint64_t HeldBytes(const Index& index, const FileStamp& newerFile, const DibStream* replaced)
{
    std::uint64_t total = index.heldBytes;
    const FileId file = FileOf(newerFile);
    if (const auto entries = index.files.find(file); entries != index.files.end()) {
        total -= entries->second.bytes;
        const auto current = index.versions.find(newerFile);
        if (current != index.versions.end() && !current->second.failed())
            total += current->second.bytes;
    }
    if (const auto image = replaced ? index.images.find(replaced) : index.images.end(); image != index.images.end()) {
        const Entry& entry = index.versions.at(image->second);
        const bool older = FileOf(image->second) == file && image->second != newerFile;
        // Held by the one letting it go alone.
        if (!older && entry.image.use_count() == 1)
            total -= entry.bytes;
    }
    return total;
}

}  // namespace

std::uint64_t DibStreamCache::Budget() { return BudgetBytes(); }

void DibStreamCache::SetBudget(std::uint64_t bytes) { BudgetBytes() = bytes; }

std::uint64_t DibStreamCache::DecodedBytes() { return CurrentIndex()->heldBytes; }

std::shared_ptr<DibStream> DibStreamCache::Load(const std::string& path, const DibStream* replaced,
                                                imagedecoding::Limit* beyond)
{
    if (beyond)
        *beyond = imagedecoding::Limit::None;
    FileStamp stamp;
    if (!ReadStamp(path, stamp))
        return nullptr;
    const std::shared_ptr<Index> index = CurrentIndex();
    const std::uint64_t decoded = HeldBytes(*index, stamp, replaced);
    const auto found = index->versions.find(stamp);
    if (found != index->versions.end()) {
        if (!found->second.failed())
            return found->second.image.lock();
        if (decoded >= found->second.retryBelow) {
            if (beyond)
                *beyond = found->second.beyond;
            return nullptr;
        }
    }
    // Failures of this file, of this version or of older ones, are of no more use.
    index->ForgetFailure(FileOf(stamp));

    const std::uint64_t room = Budget() - std::min(decoded, Budget());
    const std::uint64_t budget = std::min(room, imagedecoding::kPixelBudget);
    auto cached = std::make_shared<CachedImage>();
    Entry entry;
    if (!cached->image.Load(path, budget, &entry.beyond)) {
        entry.retryBelow = budget < imagedecoding::kPixelBudget ? decoded : 0;
        if (beyond)
            *beyond = entry.beyond;
        index->Add(stamp, std::move(entry));
        return nullptr;
    }
    std::shared_ptr<DibStream> image(cached, &cached->image);
    entry.image = image;
    entry.address = image.get();
    entry.bytes = image->m_pixels.size();
    index->Add(stamp, std::move(entry));
    cached->index = index;
    cached->stamp = stamp;
    return image;
}

void DibStreamCache::Clear() { CurrentIndex() = std::make_shared<Index>(); }
