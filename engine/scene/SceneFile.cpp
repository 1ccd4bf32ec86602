#include "engine/scene/SceneFile.h"

#include <fstream>

#include "engine/scene/SceneCompiler.h"

namespace engine {

std::shared_ptr<const SceneDescription> SceneFile::load(const std::filesystem::path& path,
                                                        const std::string& shownName, LoadError& error,
                                                        const std::filesystem::path& prefabFolder) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = {shownName, "", "cannot open the file (missing, or not a regular file)"};
        return nullptr;
    }
    std::string text;
    if (!readText(path, text)) {
        error = {shownName, "", "cannot read the file"};
        return nullptr;
    }
    return SceneCompiler::compile(text, shownName, error, prefabFolder);
}

bool SceneFile::readText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(text.data(), size));
}

}  // namespace engine
