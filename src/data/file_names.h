// The one conversion between the names of the data files (Windows-1251 bytes, as the files store
// them), text (UTF-8) and the operating system's paths. A path is always made from Unicode: on
// Windows it holds UTF-16, on Linux the UTF-8 bytes, so "рис 1.jpg" in a question file names the
// same file that the window shows and that the teacher sees in the file manager. Nothing else
// builds a path from bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace data {

// UTF-8 text (a command-line argument, a folder typed by the user) as a path.
std::filesystem::path pathFromUtf8(std::string_view utf8);

// A path as UTF-8 text, for messages and for the window. A part that is not valid Unicode (possible
// on Linux only) comes out as it is stored.
std::string utf8FromPath(const std::filesystem::path& path);

// A path as the teacher reads it in a message: UTF-8, with the system's own separators
// ("C:\Тесты\bio_1.txt" on Windows).
std::string displayPath(const std::filesystem::path& path);

// A Windows-1251 name from a data file as a path.
std::filesystem::path pathFromCp1251(std::string_view name);

// The name (the last part of the path) in Windows-1251, or nothing when the code page cannot hold
// it or it is not valid Unicode.
std::optional<std::string> cp1251FromPath(const std::filesystem::path& path);

// Why an export or a print may not write its file: it is a link, a folder, a file already in the
// test folder, or it would take there the name of one of the test's data files.
enum class OutputRefusal { Link, Folder, TestFile, DataFile };

// The refusal of an output file of the test in testFolder, or nothing when it may be written.
std::optional<OutputRefusal> refusedOutput(const std::filesystem::path& target,
                                           const std::filesystem::path& testFolder);

} // namespace data
