#pragma once
// Finds and opens the game's CJK font with FreeType. Search order:
//   1. Noto Sans CJK SC (fonts-noto-cjk): the face whose family is "Noto Sans CJK SC" in the
//      .ttc collection (faces are picked by family name, never by index), with its Bold file;
//   2. WenQuanYi Micro Hei (fonts-wqy-microhei);
//   3. the file named by the environment variable or stored setting LOWLIGHT_FONT.
// Without a real bold face, bold is drawn by emboldening the outlines. Font files are read as
// FreeType asks for each part, never mapped whole into the process.
#include <filesystem>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace ll {

// A font to look for: its file, an optional bold file, and the family to pick in a collection.
struct FontCandidate {
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::string family;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Opens the first font found; false (with an error naming the packages to install) if none.
    bool Load();
    // The same search over other candidates (then LOWLIGHT_FONT), for tests and odd installs.
    bool LoadFirst(const std::vector<FontCandidate>& candidates);
    // Opens a given file (face picked by family if familyName is not empty).
    bool LoadFile(const std::filesystem::path& regular, const std::string& familyName = {},
                  const std::filesystem::path& bold = {});
    bool Loaded() const { return regular_ != nullptr; }

    FT_FaceRec_* Regular() const { return regular_; }
    // The bold face: a real one, or the regular face to be emboldened.
    FT_FaceRec_* Bold() const { return bold_ ? bold_ : regular_; }
    bool BoldIsSynthetic() const { return bold_ == nullptr; }
    const std::string& Description() const { return description_; }

    // The face in a font file whose family name is familyName; -1 if none (or the file is unreadable).
    long FindFace(const std::filesystem::path& file, const std::string& familyName);

private:
    FT_FaceRec_* Open(const std::filesystem::path& file, long index);

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* regular_ = nullptr;
    FT_FaceRec_* bold_ = nullptr;
    std::string description_;
};

}  // namespace ll
