/*
 * Tests on real temporary folders how the type of an item is found and how a folder is listed to
 * its full depth. The extension alone must not decide the type, and a link must not be entered.
 */
#include <Keel/ExceptionError.h>
#include <Keel/FileManager.h>
#include <support/base/Environment.h>
#include <support/base/TemporaryFolder.h>

#include <gmock/gmock.h>

namespace FileManager = Keel::FileManager;
using Keel::ExceptionError;
using Keel::UTType;

TEST(FileManager, TellsModelsByExtensionAndByBeingFileOrFolder)
{
    const Testing::TemporaryFolder folder;
    // Writing a file also creates the folders above it, so B.xcdatamodel and D.mom become folders,
    // while C.xcdatamodel is a plain file.
    for (const char* path : {"A.momd/Model 2.mom", "A.xcdatamodeld/B.xcdatamodel/contents", "C.xcdatamodel", "D.mom/x"})
        folder.write(path);

    const std::pair<QString, UTType> cases[] = {
        {"A.momd/Model 2.mom", UTType::coreDataCompiledModel()},
        {"A.xcdatamodeld/B.xcdatamodel", UTType::coreDataModel()},
        {"A.xcdatamodeld/B.xcdatamodel/", UTType::coreDataModel()},
        {"A.momd", UTType::folder()},
        {"A.xcdatamodeld", UTType::folder()},
        {"C.xcdatamodel", UTType::data()},
        {"D.mom", UTType::folder()},
    };
    for (const auto& [path, type] : cases)
        EXPECT_EQ(FileManager::typeOfItem(folder.url(path)).identifier(), type.identifier()) << qPrintable(path);
    EXPECT_THROW(FileManager::typeOfItem(folder.url("Missing.mom")), ExceptionError);
}

TEST(FileManager, ListsEveryDepthWithoutFollowingLinks)
{
    const Testing::TemporaryFolder folder;
    folder.write("a/.hidden/b");
    folder.write("c");
    // The link points back to the root, so a listing that followed it would go round in circles.
    QFile::link(folder.path(), folder.path("a/loop"));

    EXPECT_THAT(FileManager::subpathsOfDirectory(folder.path()),
                testing::ElementsAre("a", "a/.hidden", "a/.hidden/b", "a/loop", "c"));
    // A file has no listing, and an empty one would hide the mistake.
    EXPECT_THROW(FileManager::subpathsOfDirectory(folder.path("c")), ExceptionError);
}
