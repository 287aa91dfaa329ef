// SPDX-License-Identifier: MIT
#include "cli/ZipArchive.h"

#include <minizip/unzip.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli/translation.h"

namespace cli {

namespace {

// minizip reads the file through these, at the offsets it asks for, whatever the file's own.
struct Stream {
    // The descriptor is only read through; CloseStream frees this struct but never closes `fd`,
    // which stays with whoever passed it to Open.
    int fd;
    // Taken from fstat when the archive is opened, and used as the base of a seek from the end,
    // which minizip makes to find the central directory.
    std::uint64_t size;
    // The offset that minizip last sought to or read up to; every read is made at it through
    // ReadAt.
    std::uint64_t at = 0;
    // Set only by a read that returned an error, not by the end of the file, and reported through
    // StreamError.
    bool failed = false;
};

// The Stream was built in Open and handed over as `opaque`, so the name and mode that minizip
// passes are ignored and the Stream itself becomes its handle.
voidpf OpenStream(voidpf opaque, const void*, int) {
    return opaque;
}

// Loops until `size` bytes are in, retrying a read cut off by a signal; a short count at the end
// of the file stops the loop without failing. For example, 100 bytes asked for, with 60 left: 60
// is returned and `failed` stays false.
uLong ReadStream(voidpf, voidpf stream, void* bytes, uLong size) {
    Stream& file = *static_cast<Stream*>(stream);
    uLong done = 0;
    while (done < size) {
        const long count =
            ZipArchive::ReadAt(file.fd, file.at, static_cast<char*>(bytes) + done, size - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A count of 0 is the end of the file, so only a negative count marks the stream
            // failed.
            file.failed = count < 0;
            break;
        }
        done += static_cast<uLong>(count);
        file.at += static_cast<std::uint64_t>(count);
    }
    return done;
}

// The archive is only read, so any write reports that no bytes were written.
uLong WriteStream(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T TellStream(voidpf, voidpf stream) {
    return static_cast<Stream*>(stream)->at;
}

// SEEK_SET keeps a base of 0; the new offset is only recorded, and the next read is made there.
long SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    Stream& file = *static_cast<Stream*>(stream);
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = file.at;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        base = file.size;
    }
    file.at = base + offset;
    return 0;
}

int CloseStream(voidpf, voidpf stream) {
    delete static_cast<Stream*>(stream);
    return 0;
}

// minizip asks this after a short read to tell a failed read from the end of the file.
int StreamError(voidpf, voidpf stream) {
    return static_cast<Stream*>(stream)->failed ? 1 : 0;
}

const char* Damaged() {
    return _("the workbook is damaged or cut short: its zip archive cannot be read");
}

}  // namespace

// On Windows the descriptor is sought and then read, which moves its own offset; elsewhere pread
// leaves it where it was.
long ZipArchive::ReadAt(int fd, std::uint64_t offset, char* bytes, std::size_t size) {
#ifdef _WIN32
    if (_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) {
        return -1;
    }
    return _read(fd, bytes, static_cast<unsigned>(size));
#else
    return pread(fd, bytes, size, static_cast<off_t>(offset));
#endif
}

// Only a regular file is accepted, since minizip seeks to the end for the central directory and
// then back to each entry.
std::unique_ptr<ZipArchive> ZipArchive::Open(int fd, std::string& error) {
#ifdef _WIN32
    struct _stat64 status;
    const bool isFile = _fstat64(fd, &status) == 0 && (status.st_mode & _S_IFREG) != 0;
#else
    struct stat status;
    const bool isFile = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
#endif
    if (!isFile) {
        error = _("a workbook is read from a file, not from a pipe: name the file");
        return nullptr;
    }
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenStream;
    functions.zread_file = ReadStream;
    functions.zwrite_file = WriteStream;
    functions.ztell64_file = TellStream;
    functions.zseek64_file = SeekStream;
    functions.zclose_file = CloseStream;
    functions.zerror_file = StreamError;
    // From here minizip owns the Stream: CloseStream frees it when unzClose runs, or when the open
    // below fails.
    functions.opaque = new Stream{fd, static_cast<std::uint64_t>(status.st_size)};
    // The name is empty because OpenStream ignores it and returns the Stream instead.
    unzFile zip = unzOpen2_64("", &functions);
    // minizip closes the stream, and so frees it, when it cannot open the archive.
    if (zip == nullptr) {
        error = Damaged();
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(zip));
}

ZipArchive::~ZipArchive() {
    unzClose(zip_);
}

// The entry found becomes minizip's current one, which OpenPart relies on for the calls that
// follow.
bool ZipArchive::Has(std::string_view name) {
    // Part names are compared without their case, as Office does.
    return unzLocateFile(zip_, std::string(name).c_str(), 2) == UNZ_OK;
}

// The order matters: locate, read the entry's header, refuse encryption, refuse sizes past the
// bounds, and only then start unpacking, so that nothing is unpacked from a part that is refused.
std::unique_ptr<ZipArchive::Part> ZipArchive::OpenPart(std::string_view name, std::string& error) {
    const std::string shown(name);
    if (!Has(name)) {
        error = Substituted(_("the workbook has no part %s"), shown);
        return nullptr;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        error = Damaged();
        return nullptr;
    }
    // Bit 0 of the entry's general-purpose flags marks it as encrypted.
    if ((info.flag & 1) != 0) {
        error = _("the workbook is protected by a password: save it without one, or as CSV");
        return nullptr;
    }
    // For example, 300 MiB claimed from 1 MiB packed: 300 MiB / 200 is 1.5 MiB, more than the 1
    // MiB packed, so the part is refused; a part claiming 1 MiB or less passes at any ratio.
    if (info.uncompressed_size > kMostUnpacked ||
        (info.uncompressed_size > (std::uint64_t{1} << 20) &&
         info.uncompressed_size / kMostRatio > info.compressed_size)) {
        error = Substituted(_("the part %s would unpack to far more than a workbook holds (a zip "
                              "bomb)"),
                            shown);
        return nullptr;
    }
    if (unzOpenCurrentFile(zip_) != UNZ_OK) {
        error = Substituted(_("the part %s cannot be unpacked: the workbook is damaged"), shown);
        return nullptr;
    }
    // The Part keeps a reference to this archive, and reads minizip's current entry, so opening
    // another part moves what it reads.
    return std::unique_ptr<Part>(
        new Part(*this, shown, info.compressed_size, info.uncompressed_size));
}

// Read closes the entry itself at the end, so it is closed here only when it was left unfinished.
ZipArchive::Part::~Part() {
    if (open_) {
        unzCloseCurrentFile(archive_.zip_);
    }
}

// The request is capped at 1 GiB, since minizip takes its count as an unsigned int.
long ZipArchive::Part::Read(char* bytes, std::size_t size) {
    if (!open_) {
        return 0;
    }
    const int count = unzReadCurrentFile(
        archive_.zip_, bytes, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
    if (count < 0) {
        error_ = Substituted(_("the part %s cannot be unpacked: the workbook is damaged or cut "
                               "short"),
                             name_);
        return -1;
    }
    // minizip unpacks no more than the entry claims, which the bounds were held to.
    read_ += static_cast<std::uint64_t>(count);
    // A count of 0 is the end of the entry; `open_` is cleared first so that neither a second Read
    // nor the destructor closes it again.
    if (count == 0) {
        open_ = false;
        // At the end, the unpacked bytes are held to their CRC and to the size claimed.
        if (unzCloseCurrentFile(archive_.zip_) != UNZ_OK || read_ != unpacked_) {
            error_ = Substituted(_("the part %s cannot be unpacked: the workbook is damaged or "
                                   "cut short"),
                                 name_);
            return -1;
        }
    }
    return count;
}

// Estimates the packed bytes taken, in proportion to the unpacked bytes read. For example, 50 of
// 200 unpacked with 40 packed gives 10; an empty part counts as wholly read.
std::uint64_t ZipArchive::Part::PackedRead() const noexcept {
    return unpacked_ == 0 ? packed_
                          : static_cast<std::uint64_t>(static_cast<double>(read_) /
                                                       static_cast<double>(unpacked_) *
                                                       static_cast<double>(packed_));
}

// `text` is sized to the entry's claimed size, then filled; once it is full, reads go into a
// one-byte buffer until Read returns 0, so that the check of the CRC and the size at the end still
// runs.
bool ZipArchive::ReadPart(std::string_view name, std::size_t most, std::string& text,
                          std::string& error) {
    const std::unique_ptr<Part> part = OpenPart(name, error);
    if (!part) {
        return false;
    }
    // The claim is held to `most` before any memory is taken for it.
    if (part->UnpackedSize() > most) {
        error = Substituted(_("the part %s is larger than a workbook's part of its kind"),
                            std::string(name));
        return false;
    }
    text.resize(static_cast<std::size_t>(part->UnpackedSize()));
    std::size_t held = 0;
    for (;;) {
        char buffer[1];
        const long count = held < text.size() ? part->Read(text.data() + held, text.size() - held)
                                              : part->Read(buffer, sizeof buffer);
        if (count < 0) {
            error = part->Error();
            return false;
        }
        if (count == 0) {
            return true;
        }
        held += static_cast<std::size_t>(count);
    }
}

}  // namespace cli
