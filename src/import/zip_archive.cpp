/*
 * Lists a zip archive held in memory and unpacks its parts one at a time through minizip. The
 * constructor checks the size, gives minizip the callbacks with the archive object itself as their
 * stream, and copies the catalogue into names_ and entries_; a failure there is kept in error_.
 * read() then finds the entry, weighs its declared sizes against the limits and unpacks it into a
 * string. position_ moves with minizip's reads and seeks and read_ adds up what was unpacked, so
 * two reads of one archive must not run at the same time.
 */
#include "import/zip_archive.h"

#include "wording/import_messages.h"

#include <algorithm>
#include <cstring>
#include <unzip.h>

namespace import {

// minizip reads the archive through these callbacks, from the bytes in memory: no file is opened
// by name, so the document's path never meets the system's narrow file API.
struct ZipMemoryIo {
    static voidpf open(voidpf opaque, const void*, int) { return opaque; }

    // Past the end it gives fewer bytes, down to 0, and minizip takes the short count as a failed
    // read. With 100 bytes, position_ 90 and size 20, it copies 10 and leaves position_ at 100.
    static uLong read(voidpf opaque, voidpf, void* buffer, uLong size) {
        auto* a = static_cast<ZipArchive*>(opaque);
        const std::uint64_t left = a->bytes_.size() - std::min<std::uint64_t>(a->position_, a->bytes_.size());
        const uLong n = static_cast<uLong>(std::min<std::uint64_t>(size, left));
        std::memcpy(buffer, a->bytes_.data() + a->position_, n);
        a->position_ += n;
        return n;
    }

    static uLong write(voidpf, voidpf, const void*, uLong) { return 0; }

    static ZPOS64_T tell(voidpf opaque, voidpf) { return static_cast<ZipArchive*>(opaque)->position_; }

    static long seek(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
        auto* a = static_cast<ZipArchive*>(opaque);
        std::uint64_t base = 0;
        if (origin == ZLIB_FILEFUNC_SEEK_CUR)
            base = a->position_;
        else if (origin == ZLIB_FILEFUNC_SEEK_END)
            base = a->bytes_.size();
        // Testing offset first keeps the subtraction from wrapping and the sum below from
        // overflowing. In 100 bytes, offset 0 from the end gives 100; offset 1 from there is
        // refused, as 100 > 99.
        if (offset > a->bytes_.size() || base > a->bytes_.size() - offset)
            return -1;
        a->position_ = base + offset;
        return 0;
    }

    static int close(voidpf, voidpf) { return 0; }
    static int error(voidpf, voidpf) { return 0; }
};

ZipArchive::ZipArchive(std::string bytes, ZipLimits limits) : bytes_(std::move(bytes)), limits_(limits) {
    // Tested before minizip sees the bytes; zip_ then stays null. The limit goes into the error in
    // MiB: 256 << 20 bytes becomes 256.
    if (bytes_.size() > limits_.archiveBytes) {
        error_ =
            DocumentDamage{DocumentTrouble::ArchiveTooLarge, {}, std::size_t(limits_.archiveBytes >> 20)};
        return;
    }
    zlib_filefunc64_def io{};
    io.zopen64_file = &ZipMemoryIo::open;
    io.zread_file = &ZipMemoryIo::read;
    io.zwrite_file = &ZipMemoryIo::write;
    io.ztell64_file = &ZipMemoryIo::tell;
    io.zseek64_file = &ZipMemoryIo::seek;
    io.zclose_file = &ZipMemoryIo::close;
    io.zerror_file = &ZipMemoryIo::error;
    // The callbacks get this pointer back, so the object must stay at its address while zip_ is
    // open.
    io.opaque = this;
    zip_ = unzOpen2_64("document", &io);
    if (!zip_) {
        error_ = DocumentDamage{DocumentTrouble::NoCatalogue};
        return;
    }
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip_, &global) != UNZ_OK || global.number_entry > limits_.entries) {
        error_ = DocumentDamage{DocumentTrouble::TooManyParts};
        return;
    }
    int status = unzGoToFirstFile(zip_);
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        char name[512];
        if (unzGetCurrentFileInfo64(zip_, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            error_ = DocumentDamage{DocumentTrouble::Catalogue};
            return;
        }
        entries_.push_back({name, info.compressed_size, info.uncompressed_size});
        names_.emplace_back(name);
        status = unzGoToNextFile(zip_);
    }
    // The loop also ends on an error between two entries; only the end-of-list status means the
    // catalogue was read whole.
    if (status != UNZ_END_OF_LIST_OF_FILE)
        error_ = DocumentDamage{DocumentTrouble::Catalogue};
}

ZipArchive::~ZipArchive() {
    // zip_ is null when the size was refused or no catalogue was found. bytes_ outlives this body,
    // so the callbacks still work during the close.
    if (zip_)
        unzClose(zip_);
}

bool ZipArchive::has(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

ZipPart ZipArchive::read(std::string_view name) {
    const auto entry =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    const std::string key(name);
    if (!zip_ || error_ || entry == entries_.end())
        return data::fail(DocumentDamage{DocumentTrouble::PartMissing, key});
    // The sizes the catalogue declares decide before anything is unpacked; the unpacking then
    // stops at the declared size, so a catalogue that lies gains nothing.
    const std::uint64_t declared = entry->unpacked;
    // Taking the smaller of read_ and the total keeps the remainder from wrapping below 0. The
    // ratio is a whole division with a packed size of 0 counted as 1: 4 MiB from 10 KiB gives 409,
    // over the default 200, and is refused.
    if (declared > limits_.partBytes || declared > limits_.totalBytes - std::min(read_, limits_.totalBytes) ||
        (declared > (1u << 20) && declared / std::max<std::uint64_t>(entry->packed, 1) > limits_.ratio)) {
        return data::fail(DocumentDamage{DocumentTrouble::PartTooLarge, key, std::size_t(declared >> 20)});
    }
    if (unzLocateFile(zip_, key.c_str(), 1) != UNZ_OK || unzOpenCurrentFile(zip_) != UNZ_OK)
        return data::fail(DocumentDamage{DocumentTrouble::PartDamaged, key});
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(declared));
    std::uint64_t got = 0;
    int n = 0;
    // Unpacks in steps of up to 1 MiB. A result of 0 before the declared size means the data ended
    // early, and a negative one is an error; both are refused below.
    while (got < declared && (n = unzReadCurrentFile(zip_, bytes.data() + got,
                                                     static_cast<unsigned>(std::min<std::uint64_t>(
                                                         declared - got, 1u << 20)))) > 0)
        got += static_cast<std::uint64_t>(n);
    char extra = 0;
    const bool longer = got == declared && unzReadCurrentFile(zip_, &extra, 1) > 0;
    // A wrong checksum shows at the close of a part read to its end.
    const int closed = unzCloseCurrentFile(zip_);
    if (n < 0 || got != declared || longer || closed != UNZ_OK)
        return data::fail(DocumentDamage{DocumentTrouble::PartDamaged, key});
    // Counted after success, so a damaged part uses none of the total, while a part read twice
    // counts twice.
    read_ += declared;
    return bytes;
}

bool looksLikeZip(std::string_view bytes) {
    // This is the signature of a zip's first local header; an empty archive begins with its end
    // record instead and answers false.
    return bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("PK\3\4", 4);
}

} // namespace import
