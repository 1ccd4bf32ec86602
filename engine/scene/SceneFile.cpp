/*
 * Fetches a scene file's text from disk and passes it to SceneCompiler; a failure at either stage
 * comes back as null with error filled in.
 */
#include "engine/scene/SceneFile.h"

#include "engine/core/TextFile.h"
#include "engine/scene/SceneCompiler.h"

namespace engine {

std::shared_ptr<const SceneDescription> SceneFile::load(const std::filesystem::path& path,
                                                        const std::string& shownName, LoadError& error,
                                                        const std::filesystem::path& prefabFolder) {
    std::error_code ec;
    // With an error_code the query answers false instead of throwing, so a path that cannot be
    // examined also ends in the LoadError below.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = {shownName, "", "cannot open the file (missing, or not a regular file)"};
        return nullptr;
    }
    std::string text;
    if (!TextFile::read(path, text)) {
        error = {shownName, "", "cannot read the file"};
        return nullptr;
    }
    return SceneCompiler::compile(text, shownName, error, prefabFolder);
}

}  // namespace engine
