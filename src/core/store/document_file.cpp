#include "core/store/document_file.h"

namespace pl {

void TDocumentFile::SetPath(std::string path)
{
    m_path = std::move(path);
    const auto slash = m_path.find_last_of('/');
    m_displayName = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

} // namespace pl
