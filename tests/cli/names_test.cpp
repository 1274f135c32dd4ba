// Folders and names as teachers have them (Cyrillic, blanks), and entries where a data file should
// be that are no plain files.
#include "cli_test_util.h"
#include "data/file_names.h"
#include "data/settings_file.h"
#include "data/text_lines.h"
#include "files_cli/check.h"

#include <QByteArray>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace files_cli {
namespace {

namespace fs = std::filesystem;
using cli_test::cp;
using cli_test::question;
using cli_test::runCli;
using cli_test::TempFolder;

// A picture that loads: a white point as a JPEG.
std::string smallPicture() {
    return cli_test::readBytes(fs::path(LUMRADA_CLI_FIXTURES) / "check_faults" / "1_ris.jpg");
}

// A test whose question names a picture "рис 1.jpg", in a folder "Тесты/Биология 7".
fs::path makeCyrillicFolder(const TempFolder& root) {
    const fs::path folder = root.path() / data::pathFromUtf8("Тесты/Биология 7");
    fs::create_directories(folder);
    cli_test::writeBytes(folder / data::pathFromUtf8("рис 1.jpg"), smallPicture());
    cli_test::writeQuestionFile(folder / "bio_1.txt",
                                {question("Что на рисунке?", {{"Клетка", 1}, {"Ткань", 0}}, "рис 1.jpg")});
    return folder;
}

// The picture is found by the name the question file gives, as the window finds it.
TEST(Names, CheckAndExportFindACyrillicPictureInACyrillicFolder) {
    TempFolder root;
    const fs::path folder = makeCyrillicFolder(root);
    const std::string arg = data::utf8FromPath(folder);

    const auto checked = runCli({"check", arg});
    EXPECT_EQ(checked.out.find("нет рисунка"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find("Папка «" + data::displayPath(folder) + "»: замечаний: 1."), std::string::npos)
        << checked.out;

    const auto exported = runCli({"export", arg, "--to", "moodle-xml"});
    EXPECT_EQ(exported.code, exitOk) << exported.err;
    const std::string base64 = QByteArray::fromStdString(smallPicture()).toBase64().toStdString();
    EXPECT_NE(
        exported.out.find("<file name=\"рис 1.jpg\" path=\"/\" encoding=\"base64\">" + base64 + "</file>"),
        std::string::npos)
        << exported.out;

    // The output file named in Cyrillic beside the folder.
    const std::string output = data::utf8FromPath(root.path() / data::pathFromUtf8("Выгрузка 1.xml"));
    const auto written = runCli({"export", arg, "--to", "moodle-xml", "--output", output});
    EXPECT_EQ(written.code, exitOk) << written.err;
    EXPECT_EQ(cli_test::readBytes(data::pathFromUtf8(output)), exported.out);
}

// A folder, a FIFO or a link to a device where a data file should be is named in the report, and
// nothing waits for it or reads it to its (missing) end.
TEST(Names, CheckNamesEntriesThatAreNoPlainFiles) {
    TempFolder folder;
    cli_test::installFixtureFolder("check_sections", folder.path());
    fs::create_directory(folder / "dio_1.txt");
    std::vector<std::string> named = {"dio_1.txt"};
#ifndef _WIN32
    fs::remove(folder / "bio_0.txt");
    fs::create_symlink("/dev/zero", folder / "bio_0.txt");
    ASSERT_EQ(::mkfifo((folder / "dio_2.txt").c_str(), 0600), 0);
    named.push_back("bio_0.txt");
    named.push_back("dio_2.txt");
#endif
    const std::vector<std::string> findings = checkFolder(data::WorkingFolder(folder.path()));
    std::string all;
    for (const std::string& f : findings)
        all += f + "\n";
    for (const std::string& name : named)
        EXPECT_EQ(cli_test::countOf(all, "Не удалось прочитать файл «" + name + "»: это не обычный файл"), 1)
            << name << "\n"
            << all;
}

} // namespace
} // namespace files_cli
