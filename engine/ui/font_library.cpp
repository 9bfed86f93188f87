/*
 * Finds a usable font and holds it open as a regular FreeType face with an optional bold one.
 * LoadFirst walks a candidate list and then falls back to the LOWLIGHT_FONT setting; LoadFile
 * handles each file, using FindFace to pick a family out of a collection and Open to create the
 * face. Reading goes through a custom stream, whose descriptor and record live as long as the face
 * that uses them.
 */
#include "engine/ui/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace ll {
namespace {

// Known install places of the packages we ask for (Debian paths first).
const std::vector<FontCandidate> kCandidates = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
     "Noto Sans CJK SC"},
    {"/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", "/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc",
     "Noto Sans CJK SC"},
    {"/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
     "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Bold.ttc", "Noto Sans CJK SC"},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "", "WenQuanYi Micro Hei"},
    {"/usr/share/fonts/wqy-microhei/wqy-microhei.ttc", "", "WenQuanYi Micro Hei"},
};

bool Exists(const std::filesystem::path& p) {
    // With an error code the check answers false on failure instead of throwing.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// The font file read as FreeType asks for each part, instead of mapped whole: a mapped CJK
// collection keeps every page its few hundred glyphs (and the faces looked through for the family)
// touched, and the pages read around them, resident in the process, megabytes for a menu's text.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: 0 when it is inside the file
    const int fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    // pread may return fewer bytes than asked, so it is repeated until the count is met. On an
    // error or the end of the file the total falls short, which FreeType takes as a failed read.
    while (done < count) {
        const ssize_t got = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

void CloseFontFile(FT_Stream stream) {
    ::close(static_cast<int>(stream->descriptor.value));
    delete stream;
}

}  // namespace

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&library_) != 0) {
        Log::Error("FreeType could not start; text will not be drawn");
        library_ = nullptr;
    }
}

FontLibrary::~FontLibrary() {
    // Faces belong to the library, so they must be released before it.
    if (bold_) FT_Done_Face(bold_);
    if (regular_) FT_Done_Face(regular_);
    if (library_) FT_Done_FreeType(library_);
}

// The caller owns the returned face and must release it with FT_Done_Face, which also closes the
// descriptor through CloseFontFile. A null result leaves nothing to release.
FT_FaceRec_* FontLibrary::Open(const std::filesystem::path& file, long index) {
    if (!library_) return nullptr;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // FreeType needs the size up front. The moved file position does not matter, because reads
    // pass explicit offsets.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0) {
        ::close(fd);
        return nullptr;
    }
    // FreeType closes the stream with the face (or at once when the face does not open).
    auto* stream = new FT_StreamRec{};
    stream->size = static_cast<unsigned long>(size);
    stream->descriptor.value = fd;
    stream->read = ReadFontFile;
    stream->close = CloseFontFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    FT_Face face = nullptr;
    if (FT_Open_Face(library_, &args, index, &face) != 0) return nullptr;
    return face;
}

// Face 0 is opened first to learn how many the file holds. Each face is closed before the next is
// opened, the name must match exactly, and -1 means no match or a file that would not open.
long FontLibrary::FindFace(const std::filesystem::path& file, const std::string& familyName) {
    FT_Face face = Open(file, 0);
    if (!face) return -1;
    const long count = face->num_faces;
    long found = -1;
    for (long i = 0; i < count && found < 0; ++i) {
        if (i > 0) {
            FT_Done_Face(face);
            face = Open(file, i);
            if (!face) break;
        }
        if (face->family_name && familyName == face->family_name) found = i;
    }
    if (face) FT_Done_Face(face);
    return found;
}

bool FontLibrary::LoadFile(const std::filesystem::path& regular, const std::string& familyName,
                           const std::filesystem::path& bold) {
    if (!Exists(regular)) return false;
    long index = 0;
    if (!familyName.empty()) {
        index = FindFace(regular, familyName);
        if (index < 0) return false;
    }
    FT_Face face = Open(regular, index);
    if (!face) return false;
    // The old faces go only once the new regular one is open, so a failed load leaves the current
    // font in place. Pointers to the old faces are dead after this.
    if (regular_) FT_Done_Face(regular_);
    if (bold_) FT_Done_Face(bold_);
    regular_ = face;
    bold_ = nullptr;
    description_ = regular.string() + " #" + std::to_string(index);
    // A missing bold does not fail the load; bold_ just stays null.
    if (Exists(bold)) {
        const long boldIndex = familyName.empty() ? 0 : FindFace(bold, familyName);
        if (boldIndex >= 0) bold_ = Open(bold, boldIndex);
    }
    return true;
}

bool FontLibrary::Load() { return LoadFirst(kCandidates); }

bool FontLibrary::LoadFirst(const std::vector<FontCandidate>& candidates) {
    for (const FontCandidate& c : candidates)
        if (LoadFile(c.regular, c.family, c.bold)) return true;
    std::string custom;
    if (const char* env = std::getenv("LOWLIGHT_FONT")) custom = env;
    // The environment wins; Prefs is asked only when that gave nothing and an engine exists.
    if (custom.empty() && Engine::Exists()) custom = Prefs().GetString("LOWLIGHT_FONT");
    if (!custom.empty()) {
        if (LoadFile(custom)) return true;
        Log::Error("LOWLIGHT_FONT names " + custom + ", which is not a font file FreeType can open");
    }
    Log::Error(
        "No Chinese font found: install fonts-noto-cjk (Noto Sans CJK SC) or fonts-wqy-microhei, or set "
        "LOWLIGHT_FONT to a .ttf/.otf/.ttc file; text will not be drawn");
    return false;
}

}  // namespace ll
