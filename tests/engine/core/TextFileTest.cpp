// Reading content files whole: every byte of a file of any size, and the outcomes callers
// tell apart (no file, a folder, an empty file).

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/TemporaryFolder.h"
#include "engine/core/TextFile.h"

namespace {

using engine::TextFile;

class TextFileTest : public ::testing::Test {
  protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    engine::TemporaryFolder folder{"nw-text-file"};
};

TEST_F(TextFileTest, EveryByteOfAFileOfAnySizeIsRead) {
    std::string big;
    for (int i = 0; i < 40000; ++i) big.push_back(static_cast<char>(i * 7 % 256));  // zero bytes too
    for (const std::string& bytes : {std::string(), std::string("{}"), big}) {
        const std::string path = write("f" + std::to_string(bytes.size()), bytes);
        std::string sized = "old", toEnd = "old";
        EXPECT_TRUE(TextFile::read(path, sized));
        EXPECT_TRUE(TextFile::readToEnd(path, toEnd));
        EXPECT_EQ(sized, bytes) << bytes.size();
        EXPECT_EQ(toEnd, bytes) << bytes.size();
    }
}

TEST_F(TextFileTest, AMissingFileIsNotReadAndAFolderIsNoFileOfText) {
    std::string text;
    EXPECT_FALSE(TextFile::read(folder.file("missing.json"), text));
    EXPECT_FALSE(TextFile::readToEnd(folder.file("missing.json"), text));
    // A folder is no regular file to read whole; read to its end, it opens and yields nothing.
    EXPECT_FALSE(TextFile::read(folder.path(), text));
    text = "old";
    EXPECT_TRUE(TextFile::readToEnd(folder.path(), text));
    EXPECT_EQ(text, "");
}

}  // namespace
