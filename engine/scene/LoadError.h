#pragma once
// A fault in a content file: which file, where in it, and what is wrong.

#include <string>

namespace engine {

/// One fault of a scene or index file, reported as "file: place: reason".
struct LoadError {
    std::string file;    ///< the file as it was named to the loader
    std::string place;   ///< "line L, column C" or a JSON path such as /objects/0/name
    std::string reason;  ///< what is wrong, in plain words

    /// The one-line message shown to the person who wrote the file.
    std::string message() const;
};

}  // namespace engine
