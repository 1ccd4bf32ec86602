// Reading content files whole: every byte of a file of any size, and the outcomes callers
// tell apart (no file, a folder, an empty file).

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "engine/core/TemporaryFolder.h"
#include "engine/core/TextFile.h"
#include "tests/NamedPipe.h"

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

// A pipe is no file to read whole: refused at once, not waited on until someone writes into it.
TEST_F(TextFileTest, APipeIsRefusedWithoutWaitingForAWriter) {
    std::future<bool> reading;
    const testpipes::NamedPipe pipe(folder.file("scene.json"));
    ASSERT_TRUE(pipe.made());
    reading = std::async(std::launch::async, [this] {
        std::string text;
        return TextFile::read(folder.file("scene.json"), text);
    });
    ASSERT_EQ(reading.wait_for(std::chrono::seconds(60)), std::future_status::ready)
        << "the read waits for someone to write into the pipe";
    EXPECT_FALSE(reading.get());
}

// Bytes read with a limit: a file of exactly the limit is read, one byte more is refused unread,
// and each other way of not reading says which it was.
TEST_F(TextFileTest, BytesAreReadUpToTheLimitAndEveryRefusalIsToldApart) {
    const std::string path = write("layers", "0123456789");
    std::vector<unsigned char> bytes;
    EXPECT_EQ(TextFile::readBytes(path, bytes, 10), TextFile::Outcome::Read);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
    EXPECT_EQ(TextFile::readBytes(path, bytes, 9), TextFile::Outcome::TooLarge);
    EXPECT_EQ(TextFile::readBytes(folder.file("missing"), bytes), TextFile::Outcome::Missing);
    EXPECT_EQ(TextFile::readBytes(folder.path(), bytes), TextFile::Outcome::NotRegular);
    EXPECT_EQ(TextFile::readBytes(folder.path() / "layers" / "inside", bytes), TextFile::Outcome::CannotOpen);
}

}  // namespace
