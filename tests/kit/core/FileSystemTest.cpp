/*
 * Exercises DefaultFileSystem on real files. The fixture makes a temporary root for each test and
 * points the persistent folder at a subfolder of it, so the root itself serves as the outside that
 * relative paths must not reach. The tests cover path containment, the read size cap, moves over
 * an existing file, and a write that fails halfway.
 */
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "kit/core/DefaultFileSystem.h"
#include "kit/core/FileOperationException.h"

namespace {

namespace foundation = Tarvik::Sdk::Foundation;
using foundation::FileOperationError;
using foundation::FileOperationException;
using foundation::TargetDirectory;

class FileSystemTest : public ::testing::Test {
protected:
    FileSystemTest() {
        // The process id and test name keep tests running in parallel apart; remove_all then
        // clears anything left under the same name.
        root = std::filesystem::temp_directory_path() /
               ("rubble-files-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "persistent");
        // The old folder must be saved before it is replaced, since the destructor puts it back
        // for later tests.
        previous = engine::Application::PersistentFolder();
        engine::Application::SetPersistentFolder(root / "persistent");
    }
    ~FileSystemTest() override {
        engine::Application::SetPersistentFolder(previous);
        // With an error_code, remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path root;
    std::filesystem::path previous;
    foundation::DefaultFileSystem files;
};

TEST_F(FileSystemTest, PathsStayInsideTheirFolder) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // checks begin.
    std::ofstream(root / "outside.txt") << "secret";
    const std::string outside = (root / "outside.txt").string();
    // The three escapes are a direct step up, a step up hidden behind a folder name, and an
    // absolute path. Queries answer them with false, while reads, writes and moves throw.
    for (const std::string& path :
         {std::string("../outside.txt"), std::string("a/../../outside.txt"), outside}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files.FileExists(path, TargetDirectory::Persistent));
        EXPECT_FALSE(files.TryReadTextFile(path, TargetDirectory::Persistent));
        EXPECT_THROW(files.ReadTextFile(path, TargetDirectory::Persistent), FileOperationException);
        EXPECT_THROW(files.WriteTextFile(path, TargetDirectory::Persistent, "x"), FileOperationException);
        EXPECT_THROW(files.MoveFile("kept.txt", path, TargetDirectory::Persistent), FileOperationException);
    }
    std::ifstream kept(root / "outside.txt");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "secret");

    // ".." that stays inside the folder, and paths without a folder, are used as they are.
    files.WriteTextFile("a/../inside.txt", TargetDirectory::Persistent, "in");
    EXPECT_EQ(files.ReadTextFile("inside.txt", TargetDirectory::Persistent), "in");
    // With TargetDirectory::None, the absolute path refused above is read as given.
    EXPECT_EQ(files.ReadTextFile(outside, TargetDirectory::None), "secret");
}

TEST_F(FileSystemTest, ReadsAreCappedAndMovesReplaceTheTarget) {
    files.WriteTextFile("dir/file.txt", TargetDirectory::Persistent, "12345");
    // The cap is inclusive: five bytes pass a cap of 5, and a cap of 4 throws instead of returning
    // a shortened text.
    EXPECT_EQ(files.ReadTextFile("dir/file.txt", TargetDirectory::Persistent, 5), "12345");
    EXPECT_THROW(files.ReadTextFile("dir/file.txt", TargetDirectory::Persistent, 4), FileOperationException);

    files.WriteTextFile("dir/old.txt", TargetDirectory::Persistent, "old");
    files.MoveFile("dir/file.txt", "dir/old.txt", TargetDirectory::Persistent);
    EXPECT_FALSE(files.FileExists("dir/file.txt", TargetDirectory::Persistent));
    EXPECT_EQ(files.ReadTextFile("dir/old.txt", TargetDirectory::Persistent), "12345");
    try {
        files.MoveFile("dir/missing.txt", "dir/x.txt", TargetDirectory::Persistent);
        ADD_FAILURE() << "no exception";
    } catch (const FileOperationException& error) {
        EXPECT_EQ(error.Error(), FileOperationError::FileNotFound);
    }
}

TEST_F(FileSystemTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    files.WriteTextFile("cache.json", TargetDirectory::Persistent, "old");
    // The name must match the temporary file that WriteTextFile uses, the target name plus ".tmp";
    // otherwise the link below is never written through.
    const std::filesystem::path temporary = root / "persistent" / "cache.json.tmp";
    // The temporary file leads to a device that is always full.
    std::filesystem::create_symlink("/dev/full", temporary);
    try {
        files.WriteTextFile("cache.json", TargetDirectory::Persistent, std::string(100000, 'n'));
        ADD_FAILURE() << "no exception";
    } catch (const FileOperationException& error) {
        EXPECT_EQ(error.Error(), FileOperationError::NoDiskSpace) << error.what();
    }
    // The old text survives because the new content goes to the temporary file first and never
    // replaces the target.
    EXPECT_EQ(files.ReadTextFile("cache.json", TargetDirectory::Persistent), "old");
    // symlink_status looks at the link itself; a plain exists() would follow it to the device.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
}

} // namespace
