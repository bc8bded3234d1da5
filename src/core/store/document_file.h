#pragma once

#include <string>

namespace pl {

// A file of a property's document list: its path and the name shown for it. The
// icon the desktop associates with the file is looked up by the user interface.
class TDocumentFile {
public:
    TDocumentFile() = default;
    explicit TDocumentFile(std::string path) { SetPath(std::move(path)); }

    const std::string& Path() const { return m_path; }
    void SetPath(std::string path);
    // The file-name part of the path.
    const std::string& DisplayName() const { return m_displayName; }

private:
    std::string m_path;
    std::string m_displayName;
};

} // namespace pl
