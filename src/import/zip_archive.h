// The parts of a Word or LibreOffice document: a zip archive held in memory, read part by part
// with limits, so that a damaged or hostile archive is refused before it costs time or memory.
// Entry names are only looked up, never used as file names.
#pragma once

#include "data/result.h"
#include "wording/import_messages.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace import {

struct ZipLimits {
    std::uint64_t archiveBytes = 256ull << 20; // the document file itself
    std::uint64_t partBytes = 64ull << 20;     // one part unpacked
    std::uint64_t totalBytes = 256ull << 20;   // every part read, unpacked, together
    std::uint64_t ratio = 200;                 // unpacked : packed, for parts above 1 MiB
    std::size_t entries = 20000;
};

using wording::DocumentDamage;
using wording::DocumentTrouble;

// One part unpacked, or what is wrong with it (PartMissing for a part the archive does not hold).
using ZipPart = data::Result<std::string, DocumentDamage>;

class ZipArchive {
public:
    // Opens the archive's bytes (kept by the archive); error() says why it could not be, or is
    // nothing.
    explicit ZipArchive(std::string bytes, ZipLimits limits = {});
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::optional<DocumentDamage>& error() const { return error_; }
    bool has(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

    // The part unpacked whole, within the limits.
    ZipPart read(std::string_view name);

private:
    struct Entry {
        std::string name;
        std::uint64_t packed = 0;
        std::uint64_t unpacked = 0;
    };
    std::string bytes_;
    ZipLimits limits_;
    std::optional<DocumentDamage> error_;
    std::vector<std::string> names_;
    std::vector<Entry> entries_;
    std::uint64_t read_ = 0;
    void* zip_ = nullptr;
    std::uint64_t position_ = 0;

    friend struct ZipMemoryIo;
};

// Whether the bytes begin as a zip archive does.
bool looksLikeZip(std::string_view bytes);

} // namespace import
