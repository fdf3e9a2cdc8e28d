// The resources of the two programs as Windows reads them from the built
// files: the window's manifest, the version of each and the icon of each.
#include <windows.h>
// The other system headers build on the definitions of windows.h.
#include <gtest/gtest.h>
#include <winver.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "version/version.h"

namespace {

// Each entry pairs a built program's path with the FileDescription and OriginalFilename its
// version resource must hold, so both looping tests check every program listed here.
struct Program {
  const char* path;
  const wchar_t* description;
  const wchar_t* file_name;
};

const Program kPrograms[] = {
    {LINTARO_WINDOW_PROGRAM, L"座標ファイルからVextalコードへの変換", L"lintaro.exe"},
    {LINTARO_CONVERTER_PROGRAM, L"座標ファイルをVextalコードに変換するコマンド", L"lintaro-convert.exe"},
};

// Converts UTF-8 to UTF-16. UTF-16 never needs more code units than UTF-8 has bytes, so size plus
// one is room enough. The string is then cut to the count the call returns, so a failed conversion
// gives an empty string. For example, "a/é" is 4 bytes and becomes 3 wide characters.
std::wstring Wide(std::string_view text) {
  std::wstring wide(text.size() + 1, L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                           wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

// A program's file opened for its resources only.
class Resources {
 public:
  // Mapping the file as a data file and image resource runs none of its code and resolves no
  // imports, so only its resources are reachable. A failed load leaves module_ null, which Loaded
  // reports.
  explicit Resources(const char* path)
      : module_(
            LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~Resources() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // Without copying, the one handle is freed once, by the destructor.
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  bool Loaded() const { return module_ != nullptr; }

  // The bytes of resource `id` of `type`; empty when there is none.
  std::string_view Find(const wchar_t* type, WORD id) const {
    // Resource ids are given as integers through MAKEINTRESOURCEW. A missing resource gives an
    // empty view, which callers test with empty() or a size check.
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    // The view points into the mapped module, so it is only valid while this object lives; every
    // test keeps the object in scope while it reads the bytes.
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, found)};
  }

 private:
  // Null when the load failed; Find assumes the caller checked Loaded first.
  HMODULE module_;
};

TEST(Win32Resources, ManifestOfTheWindow) {
  const Resources window(LINTARO_WINDOW_PROGRAM);
  ASSERT_TRUE(window.Loaded());
  // RT_MANIFEST with id 1 is the manifest the loader applies to an executable.
  const std::string manifest(window.Find(RT_MANIFEST, 1));
  ASSERT_FALSE(manifest.empty()) << "no manifest the loader reads (RT_MANIFEST 1)";
  // Each text is matched as an exact substring, so the manifest must spell these attributes with
  // exactly this order and spacing.
  const char* const wanted[] = {
      // visual styles
      R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
      R"(publicKeyToken="6595b64144ccf1df")",
      // Windows 10 and 11
      R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",
      // the DPI of each monitor, version 2, else 1; before Windows 10 the
      // older setting
      R"(>PerMonitorV2, PerMonitor</dpiAwareness>)",
      R"(>true/pm</dpiAware>)",
      R"(<requestedExecutionLevel level="asInvoker")",
  };
  // The missing text is streamed into the failure, so it names the requirement that is absent.
  for (const char* text : wanted) EXPECT_NE(manifest.find(text), std::string::npos) << text;
}

// The copyright line of the licence, as the version resource must give it.
std::wstring LicenceCopyright() {
  std::ifstream licence(LINTARO_LICENSE);
  for (std::string line; std::getline(licence, line);) {
    if (line.rfind("Copyright ", 0) == 0) return Wide(line);
  }
  return {};
}

TEST(Win32Resources, VersionOfEachProgram) {
  const std::wstring copyright = LicenceCopyright();
  ASSERT_FALSE(copyright.empty());
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.path);
    const std::wstring path = Wide(program.path);
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource, so an empty block means none; the
    // second argument is a required out-parameter.
    std::vector<char> block(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    ASSERT_FALSE(block.empty()) << "no version resource";
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));

    void* value = nullptr;
    UINT length = 0;
    // The query "\\" returns the root VS_FIXEDFILEINFO block.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first. The most significant DWORD holds the major version high
    // and the minor low; the least holds the patch high and 0 low. For example, 1.2.3 gives
    // 0x00010002 and 0x00030000.
    const DWORD most = MAKELONG(LINTARO_VERSION_MINOR, LINTARO_VERSION_MAJOR);
    const DWORD least = MAKELONG(0, LINTARO_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, most);
    EXPECT_EQ(fixed->dwFileVersionLS, least);
    EXPECT_EQ(fixed->dwProductVersionMS, most);
    EXPECT_EQ(fixed->dwProductVersionLS, least);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // Japanese, in UTF-16: the one language Explorer finds the texts in.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // Translation holds WORD pairs of language and code page, so 4 bytes means exactly one pair.
    // 1200 is 0x04B0, the code page that the string block name "041104B0" repeats below.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x0411);
    EXPECT_EQ(static_cast<const WORD*>(value)[1], 1200);

    const std::wstring version = Wide(LINTARO_PROJECT_VERSION);
    struct Text {
      const wchar_t* name;
      std::wstring expected;
    };
    const Text texts[] = {
        {L"ProductName", L"Lintaro"},
        {L"ProductVersion", version},
        {L"FileVersion", version},
        {L"FileDescription", program.description},
        {L"LegalCopyright", copyright},
        {L"OriginalFilename", program.file_name},
        {L"CompanyName", L"The Lintaro developers"},
    };
    for (const Text& text : texts) {
      // The string block is named by the language and the code page in hex, as four digits each.
      const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + text.name;
      ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), &value, &length)) << "no " << text.name;
      EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), text.expected);
    }
  }
}

#pragma pack(push, 2)
// Laid out to match the entries of an RT_GROUP_ICON resource. Packing to 2 removes padding, so
// each entry is 14 bytes.
struct IconGroupEntry {
  BYTE width;  // 0 for 256
  BYTE height;
  BYTE colour_count;
  BYTE reserved;
  WORD planes;
  WORD bit_count;
  DWORD bytes;
  // The id of the RT_ICON resource that holds this entry's image; bytes is that resource's size.
  WORD id;
};
// The 6-byte header of an icon group; type 1 marks icons.
struct IconGroup {
  WORD reserved;
  WORD type;
  WORD count;
};
#pragma pack(pop)

TEST(Win32Resources, IconInEverySizeWindowsShows) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.path);
    const Resources resources(program.path);
    ASSERT_TRUE(resources.Loaded());
    // The first icon group is the one Explorer shows for the file.
    const std::string_view group = resources.Find(RT_GROUP_ICON, 1);
    // A group too short for its header fails here, before memcpy reads past it.
    ASSERT_GE(group.size(), sizeof(IconGroup));
    IconGroup header;
    // Copied instead of cast, so an unaligned resource is never read through a struct pointer.
    std::memcpy(&header, group.data(), sizeof header);
    ASSERT_EQ(header.type, 1);
    // The group must hold the header and exactly count entries. For example, 5 entries need 6 + 5
    // × 14 = 76 bytes.
    ASSERT_EQ(group.size(), sizeof header + header.count * sizeof(IconGroupEntry));

    struct Image {
      int size;
      int bit_count;
      bool png;
    };
    // Each in 32-bit colour with alpha, the largest compressed.
    const Image expected[] = {{16, 32, false}, {24, 32, false}, {32, 32, false}, {48, 32, false}, {256, 32, true}};
    ASSERT_EQ(header.count, std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      SCOPED_TRACE(expected[i].size);
      IconGroupEntry entry;
      std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
      // A width or height byte of 0 stands for 256, so the largest entry compares as 256.
      EXPECT_EQ(entry.width == 0 ? 256 : entry.width, expected[i].size);
      EXPECT_EQ(entry.height == 0 ? 256 : entry.height, expected[i].size);
      EXPECT_EQ(entry.bit_count, expected[i].bit_count);
      const std::string_view image = resources.Find(RT_ICON, entry.id);
      ASSERT_EQ(image.size(), entry.bytes);
      if (expected[i].png) {
        // The eight-byte signature that begins every PNG file.
        EXPECT_EQ(image.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
      } else {
        BITMAPINFOHEADER bitmap;
        ASSERT_GE(image.size(), sizeof bitmap);
        std::memcpy(&bitmap, image.data(), sizeof bitmap);
        EXPECT_EQ(bitmap.biWidth, expected[i].size);
        // An icon bitmap's header counts the colour image and its mask stacked, so a 16-pixel icon
        // reports a height of 32.
        EXPECT_EQ(bitmap.biHeight, 2 * expected[i].size) << "the image and its mask";
        EXPECT_EQ(bitmap.biBitCount, expected[i].bit_count);
      }
      // The system makes an icon of it at its size.
      HICON icon = CreateIconFromResourceEx(reinterpret_cast<BYTE*>(const_cast<char*>(image.data())),
                                            static_cast<DWORD>(image.size()), TRUE, 0x00030000, expected[i].size,
                                            expected[i].size, LR_DEFAULTCOLOR);
      // Given 0x00030000 as the format version and TRUE for an icon, a null handle means Windows
      // could not build an icon from the bytes at that size.
      EXPECT_NE(icon, nullptr);
      if (icon != nullptr) DestroyIcon(icon);
    }
  }
}

}  // namespace
